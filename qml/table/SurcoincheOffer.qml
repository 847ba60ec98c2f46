// Offered to the coinched team for the few seconds after a coinche.
import QtQuick

Item {
    id: box

    property int timeLeft: 0
    // The window's length in seconds, what the bar is measured against.
    property int totalTime: 10

    signal surcoinche()

    component Shadow: Rectangle {
        property real offset: 8
        property real grow: 4
        x: -grow / 2
        y: offset - grow / 2
        width: box.width + grow
        height: box.height + grow
    }

    Shadow { color: "#20000000"; offset: 12; grow: 8; radius: 18 }
    Shadow { color: "#30000000"; offset: 10; grow: 6; radius: 17 }
    Shadow { color: "#40000000"; offset: 8; grow: 4; radius: 16 }

    Rectangle {
        anchors.fill: parent
        color: Theme.panelDeep
        radius: 15
        border.width: 4
        border.color: Theme.gold

        Column {
            anchors.fill: parent
            anchors.margins: box.height * 0.1
            spacing: box.height * 0.08

            AppButton {
                id: surcoincheButton
                objectName: "surcoincheButton"
                anchors.horizontalCenter: parent.horizontalCenter
                width: box.width * 0.9
                height: box.height * 0.65
                topInset: 0
                bottomInset: 0
                leftInset: 0
                rightInset: 0
                padding: 0
                text: qsTr("SURCOINCHE ?")
                onClicked: box.surcoinche()

                background: Rectangle {
                    radius: 10
                    color: surcoincheButton.down ? "#cc0066" : surcoincheButton.hovered ? "#ff3399" : "#ff0088"
                    border.width: 3
                    border.color: Theme.gold

                    SequentialAnimation on opacity {
                        running: box.visible && AppState.active
                        loops: Animation.Infinite
                        NumberAnimation { to: 0.6; duration: 600 }
                        NumberAnimation { to: 1.0; duration: 600 }
                    }
                }
                contentItem: Text {
                    text: surcoincheButton.text
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                    color: "white"
                    font.bold: true
                    font.pixelSize: Math.max(1, box.width * 0.08)
                }
            }

            TimeBar {
                width: parent.width
                height: box.height * 0.08
                remaining: box.timeLeft
                total: box.totalTime
                orangeAt: 6
                redAt: 3
            }
        }
    }
}
