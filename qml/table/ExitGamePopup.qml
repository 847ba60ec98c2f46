// Asks before leaving a game; outside training, leaving counts as a loss.
import QtQuick
import QtQuick.Layouts

Item {
    id: popup

    property bool isTraining: false

    signal confirmExit()
    signal cancelExit()

    anchors.fill: parent
    visible: false

    Rectangle {
        anchors.fill: parent
        color: "#80000000"

        MouseArea {
            anchors.fill: parent
            hoverEnabled: true
            acceptedButtons: Qt.AllButtons
            preventStealing: true
            onWheel: wheel => wheel.accepted = true
        }
    }

    Rectangle {
        id: dialog
        anchors.centerIn: parent
        width: popup.width * 0.63
        // No taller than its content needs on a window taller than wide.
        height: Math.min(popup.height * 0.7, width * 0.8)
        // The texts and buttons scale with the box's height, but never
        // beyond what its width holds (a window taller than wide).
        readonly property real unit: Math.min(height, width * 0.625)
        radius: 15
        color: Theme.panelDeep
        border.width: 3
        border.color: Theme.gold

        ColumnLayout {
            anchors.fill: parent
            anchors.margins: dialog.width * 0.05
            spacing: dialog.unit * 0.05

            Row {
                Layout.alignment: Qt.AlignHCenter
                spacing: 12
                Image {
                    anchors.verticalCenter: parent.verticalCenter
                    source: "qrc:/resources/icons/exit.svg"
                    width: 40
                    height: 40
                    sourceSize.width: width
                    sourceSize.height: height
                }
                Text {
                    anchors.verticalCenter: parent.verticalCenter
                    text: qsTr("Quitter la partie")
                    color: Theme.gold
                    font.bold: true
                    font.pixelSize: Math.max(1, dialog.unit * 0.12)
                }
            }

            component Line: Text {
                Layout.fillWidth: true
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.WordWrap
                color: "white"
                font.pixelSize: Math.max(1, dialog.unit * 0.07)
            }

            Line {
                text: qsTr("Êtes-vous sûr de vouloir quitter ?")
            }
            Line {
                objectName: "defeatWarning"
                visible: !popup.isTraining
                text: qsTr("Cela comptera comme une défaite.")
            }

            Item {
                Layout.fillHeight: true
            }

            Row {
                Layout.alignment: Qt.AlignHCenter
                spacing: dialog.width * 0.1

                component ChoiceButton: TableButton {
                    width: dialog.width * 0.35
                    height: dialog.unit * 0.25
                    radius: 10
                    borderWidth: 2
                    textSize: dialog.width * 0.038
                }

                ChoiceButton {
                    objectName: "cancelExitButton"
                    text: qsTr("Non, continuer")
                    baseColor: "#777777"
                    hoverColor: "#666666"
                    pressedColor: "#555555"
                    borderColor: "#aaaaaa"
                    onClicked: {
                        popup.visible = false
                        popup.cancelExit()
                    }
                }
                ChoiceButton {
                    objectName: "confirmExitButton"
                    text: qsTr("Oui, quitter")
                    baseColor: "#ff3333"
                    hoverColor: "#cc0000"
                    pressedColor: "#aa0000"
                    borderColor: Theme.error
                    onClicked: {
                        popup.visible = false
                        popup.confirmExit()
                    }
                }
            }
        }
    }
}
