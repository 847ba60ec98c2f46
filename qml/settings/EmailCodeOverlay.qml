// The code step of an e-mail change: the code sent to the new address, a
// way to have it sent again after a cooldown, and a way back to the form.
import QtQuick

Rectangle {
    id: overlay

    property real ratio: 1
    property real widthRatio: 1
    property int cooldown: 0
    property alias code: codeField.text
    property alias error: errorLine.text
    readonly property alias codeField: codeField

    signal validate(string code)
    signal resend()
    signal editEmail()

    color: "#1a1a2e"

    // Escape goes back to the form, as "Modifier l'email" does.
    Shortcut {
        sequence: "Escape"
        enabled: overlay.visible
        onActivated: overlay.editEmail()
    }

    StarryBackground {
        backgroundColor: "#1a1a2e"
        minRatio: overlay.ratio
    }

    // Nothing under the overlay takes clicks.
    MouseArea {
        anchors.fill: parent
        onClicked: overlay.forceActiveFocus()
    }

    Column {
        anchors.centerIn: parent
        width: Math.min(overlay.width * 0.8, 500 * overlay.widthRatio)
        spacing: Theme.spaceRoomy(overlay.ratio)

        Text {
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: qsTr("Vérification de\nvotre email")
            color: Theme.gold
            font.pixelSize: Theme.display(overlay.ratio)
            font.bold: true
        }

        Text {
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.WordWrap
            text: qsTr("Si l'adresse indiquée est valide et disponible, vous recevrez un code de vérification à entrer ici.")
            color: "white"
            font.pixelSize: Theme.lead(overlay.ratio)
        }

        AppTextField {
            id: codeField
            objectName: "codeField"
            width: parent.width
            height: 90 * overlay.ratio
            font.pixelSize: Theme.display(overlay.ratio)
            horizontalAlignment: TextInput.AlignHCenter
            maximumLength: 6
            inputMethodHints: Qt.ImhDigitsOnly
            validator: IntValidator { bottom: 0; top: 999999 }
            background: Rectangle {
                radius: Theme.cornerSmall(overlay.ratio)
                color: Theme.fieldFill
                border.color: codeField.activeFocus ? Theme.gold : Theme.quietBorder
                border.width: 2
            }
            onAccepted: overlay.validate(codeField.text)
            onTextChanged: overlay.error = ""

            Text {
                anchors.centerIn: parent
                visible: codeField.text === ""
                text: "000000"
                color: Theme.placeholder
                font.pixelSize: Theme.display(overlay.ratio)
            }
        }

        MessageLine {
            id: errorLine
            objectName: "codeError"
            ratio: overlay.ratio
            horizontalAlignment: Text.AlignHCenter
            color: Theme.error
        }

        SettingsButton {
            objectName: "validateButton"
            width: parent.width
            height: 80 * overlay.ratio
            ratio: overlay.ratio
            text: qsTr("Valider")
            fill: "#0099dd"
            textColor: "white"
            textSize: 30 * overlay.ratio
            onClicked: overlay.validate(codeField.text)
        }

        Text {
            objectName: "resendLink"
            anchors.horizontalCenter: parent.horizontalCenter
            text: overlay.cooldown > 0 ? qsTr("Renvoyer le code (%1s)").arg(overlay.cooldown) : qsTr("Renvoyer le code")
            color: overlay.cooldown > 0 ? Theme.textDim : Theme.link
            font.underline: overlay.cooldown === 0
            font.pixelSize: Theme.lead(overlay.ratio)

            MouseArea {
                anchors.fill: parent
                anchors.margins: -10 * overlay.ratio
                cursorShape: overlay.cooldown > 0 ? Qt.ArrowCursor : Qt.PointingHandCursor
                onClicked: {
                    if (overlay.cooldown === 0)
                        overlay.resend()
                }
            }
        }

        Text {
            objectName: "editEmailLink"
            anchors.horizontalCenter: parent.horizontalCenter
            text: qsTr("Modifier l'email")
            color: Theme.textMuted
            font.underline: true
            font.pixelSize: Theme.lead(overlay.ratio)

            MouseArea {
                anchors.fill: parent
                anchors.margins: -10 * overlay.ratio
                cursorShape: Qt.PointingHandCursor
                onClicked: overlay.editEmail()
            }
        }
    }
}
