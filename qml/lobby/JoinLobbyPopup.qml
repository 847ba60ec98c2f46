// Joining a private lobby by its code. The field takes any four characters
// (lower case is raised): a code that names no lobby is the server's to
// refuse, with its own words, rather than a key press that silently goes.
import QtQuick

ModalPopup {
    id: popup

    property real ratio: 1.0
    property real widthRatio: 1.0
    property real heightRatio: 1.0
    readonly property alias codeField: codeField
    readonly property alias errorVisible: errorLine.visible

    signal joinRequested(string code)

    function submit() {
        const code = codeField.text.toUpperCase()
        if (code.length !== 4) {
            errorLine.visible = true
            return
        }
        joinRequested(code)
        close()
    }

    anchors.centerIn: parent
    padding: 20 * ratio
    onOpened: codeField.forceActiveFocus()
    onClosed: {
        codeField.text = ""
        errorLine.visible = false
    }

    background: Rectangle {
        color: Theme.panel
        radius: Theme.cornerLarge(popup.ratio)
        border.color: "#00BFFF"
        border.width: 3 * popup.ratio
    }

    // The content goes into the popup's own content item (a content item
    // of ours would be built at once, its ids with it).
    Item {
        anchors.fill: parent

        Column {
            anchors.centerIn: parent
            width: parent.width
            spacing: Theme.spaceRoomy(popup.ratio)

            Text {
                anchors.horizontalCenter: parent.horizontalCenter
                text: qsTr("Rejoindre un lobby")
                font.pixelSize: Math.max(1, Theme.headline(popup.ratio))
                font.bold: true
                color: Theme.gold
            }

            Text {
                anchors.horizontalCenter: parent.horizontalCenter
                text: qsTr("Entrez le code du lobby:")
                font.pixelSize: Math.max(1, Theme.heading(popup.ratio))
                color: "white"
            }

            AppTextField {
                id: codeField
                objectName: "codeField"
                anchors.horizontalCenter: parent.horizontalCenter
                width: 400 * popup.widthRatio
                height: 110 * popup.heightRatio
                horizontalAlignment: TextInput.AlignHCenter
                font.pixelSize: Math.max(1, Theme.heading(popup.ratio))
                font.bold: true
                font.letterSpacing: 8 * popup.ratio
                maximumLength: 4
                inputMethodHints: Qt.ImhUppercaseOnly | Qt.ImhNoPredictiveText
                background: Rectangle {
                    radius: Theme.corner(popup.ratio)
                    color: "#1a1a1a"
                    border.color: codeField.activeFocus ? "#00BFFF" : Theme.quietBorder
                    border.width: 2 * popup.ratio
                }
                onTextChanged: {
                    errorLine.visible = false
                    const upper = text.toUpperCase()
                    if (upper !== text)
                        text = upper
                }
                onAccepted: popup.submit()

                Text {
                    anchors.centerIn: parent
                    visible: codeField.text === ""
                    text: "XXXX"
                    font: codeField.font
                    color: Theme.placeholder
                }
            }

            Text {
                id: errorLine
                objectName: "codeError"
                anchors.horizontalCenter: parent.horizontalCenter
                visible: false
                text: qsTr("Le code doit contenir 4 caractères")
                font.pixelSize: Math.max(1, Theme.subtitle(popup.ratio))
                color: "#ff4444"
            }

            Row {
                anchors.horizontalCenter: parent.horizontalCenter
                spacing: Theme.spaceLarge(popup.ratio)

                LobbyButton {
                    objectName: "joinCodeButton"
                    width: 230 * popup.widthRatio
                    height: 90 * popup.heightRatio
                    radius: Theme.cornerWide(popup.ratio)
                    baseColor: "#2e7d32"
                    textSize: 32 * popup.ratio
                    text: qsTr("Rejoindre")
                    onClicked: popup.submit()
                }

                LobbyButton {
                    objectName: "cancelJoinButton"
                    width: 230 * popup.widthRatio
                    height: 90 * popup.heightRatio
                    radius: Theme.cornerWide(popup.ratio)
                    baseColor: "#c62828"
                    textSize: 32 * popup.ratio
                    text: qsTr("Annuler")
                    onClicked: popup.close()
                }
            }
        }
    }
}
