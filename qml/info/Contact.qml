// The contact form: a subject and a message sent to the maker through the
// server, under the player's pseudonym and address. The answer opens a
// popup; a failure keeps what was typed.
import QtQuick
import QtQuick.Controls

Item {
    id: screen

    property bool isSending: false
    property string contactEmail: MakerInfo.contactEmail

    readonly property bool isPortrait: height > width
    readonly property real widthRatio: width / (isPortrait ? 600 : 1024)
    readonly property real heightRatio: height / (isPortrait ? 1024 : 768)
    readonly property real minRatio: Math.min(widthRatio, heightRatio)
    readonly property real formWidthRatio: isPortrait ? 0.9 : 0.7
    // The server takes at most this many characters of message.
    readonly property int maxMessageLength: 5000
    readonly property bool messageTooLong: messageBox.text.trim().length > maxMessageLength
    readonly property bool canSend: subjectField.text.trim() !== "" && messageBox.text.trim() !== ""
                                     && !messageTooLong && !isSending && networkManager.linkAlive
    readonly property alias subjectField: subjectField
    readonly property alias messageBox: messageBox
    readonly property alias sendButton: sendButton
    readonly property alias successPopup: successPopup
    readonly property alias failurePopup: failurePopup

    signal backToMenu()

    function send() {
        if (!canSend)
            return
        isSending = true
        networkManager.sendContactMessage(networkManager.playerPseudo, networkManager.playerEmail,
                                          subjectField.text.trim(), messageBox.text.trim())
    }

    Connections {
        target: networkManager
        function onContactMessageSuccess() {
            screen.isSending = false
            successPopup.open()
        }
        function onContactMessageFailed(error: string) {
            screen.isSending = false
            failurePopup.error = error
            failurePopup.open()
        }
    }

    StarryBackground {
        minRatio: screen.minRatio
    }

    // A click outside the fields takes the focus away (and the keyboard).
    MouseArea {
        anchors.fill: parent
        onClicked: screen.forceActiveFocus()
    }

    Flickable {
        id: flickable
        objectName: "contactScroll"
        anchors.fill: parent
        // Upright, the centred title would meet the back button (40 + 100
        // from the top): the scrolled column starts below it.
        anchors.topMargin: (screen.isPortrait ? 150 : 120) * screen.minRatio
        anchors.leftMargin: (screen.isPortrait ? 20 : 40) * screen.minRatio
        anchors.rightMargin: (screen.isPortrait ? 20 : 40) * screen.minRatio
        anchors.bottomMargin: Theme.spaceWide(screen.minRatio)
        contentHeight: column.height
        boundsBehavior: Flickable.StopAtBounds
        clip: true

        MouseArea {
            width: flickable.width
            height: Math.max(flickable.height, column.height)
            onClicked: screen.forceActiveFocus()
        }

        Column {
            id: column
            width: flickable.width
            spacing: Theme.spaceLarge(screen.minRatio)

            Text {
                anchors.horizontalCenter: parent.horizontalCenter
                text: qsTr("CONTACT")
                color: Theme.gold
                font.pixelSize: 60 * screen.minRatio
                font.bold: true
            }

            Text {
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.WordWrap
                text: qsTr("Vous avez une suggestion, un bug à signaler ou une autre remarque ? N'hésitez pas à remplir ce formulaire ou bien envoyez directement un email à ")
                      + screen.contactEmail
                textFormat: Text.PlainText
                color: "white"
                font.pixelSize: Theme.lead(screen.minRatio)
            }

            Rectangle {
                id: form
                objectName: "contactForm"
                anchors.horizontalCenter: parent.horizontalCenter
                width: Math.min(screen.width * screen.formWidthRatio, 750 * screen.widthRatio)
                height: formColumn.height + 40 * screen.minRatio
                radius: Theme.corner(screen.minRatio)
                color: Theme.panel
                border.color: Theme.gold
                border.width: 2

                Column {
                    id: formColumn
                    x: 20 * screen.minRatio
                    y: 20 * screen.minRatio
                    width: form.width - 40 * screen.minRatio
                    spacing: Theme.spaceSnug(screen.minRatio)

                    Text {
                        text: qsTr("Sujet")
                        color: Theme.gold
                        font.pixelSize: Theme.label(screen.minRatio)
                        font.bold: true
                    }

                    AppTextField {
                        id: subjectField
                        objectName: "subjectField"
                        width: parent.width
                        height: 45 * screen.heightRatio
                        font.pixelSize: Theme.body(screen.minRatio)
                        maximumLength: 200
                        background: Rectangle {
                            radius: Theme.cornerTight(screen.minRatio)
                            color: Theme.fieldFill
                            border.color: subjectField.activeFocus ? Theme.gold : Theme.quietBorder
                            border.width: 2
                        }
                        onAccepted: messageBox.forceActiveFocus()

                        Text {
                            x: subjectField.leftPadding
                            anchors.verticalCenter: parent.verticalCenter
                            visible: subjectField.text === "" && !subjectField.activeFocus
                            text: qsTr("Ex: Suggestion, Bug, Question...")
                            color: Theme.placeholder
                            font.pixelSize: Theme.body(screen.minRatio)
                        }
                    }

                    Text {
                        text: qsTr("Message")
                        color: Theme.gold
                        font.pixelSize: Theme.label(screen.minRatio)
                        font.bold: true
                    }

                    Rectangle {
                        id: messageFrame
                        width: parent.width
                        height: 150 * screen.heightRatio
                        radius: Theme.cornerTight(screen.minRatio)
                        color: Theme.fieldFill
                        border.color: messageBox.activeFocus ? Theme.gold : Theme.quietBorder
                        border.width: 2

                        Flickable {
                            id: messageScroll
                            anchors.fill: parent
                            anchors.margins: Theme.spaceTight(screen.minRatio)
                            contentWidth: width
                            contentHeight: messageBox.contentHeight
                            clip: true
                            boundsBehavior: Flickable.StopAtBounds
                            flickableDirection: Flickable.VerticalFlick

                            // Keeps the cursor in sight while typing.
                            function ensureVisible(r: rect) {
                                if (contentY >= r.y)
                                    contentY = r.y
                                else if (contentY + height <= r.y + r.height)
                                    contentY = r.y + r.height - height
                            }

                            TextEdit {
                                id: messageBox
                                objectName: "messageBox"
                                width: messageScroll.width
                                height: Math.max(messageScroll.height, contentHeight)
                                wrapMode: TextEdit.Wrap
                                textFormat: TextEdit.PlainText
                                color: "white"
                                font.pixelSize: Theme.body(screen.minRatio)
                                font.family: typeof systemFontFamily === "string" ? systemFontFamily
                                                                                  : Theme.fontFamily
                                selectByMouse: true
                                // Hidden text keeps some virtual keyboards out of full-screen editing.
                                inputMethodHints: Qt.ImhNoPredictiveText | Qt.ImhHiddenText
                                onCursorRectangleChanged: messageScroll.ensureVisible(cursorRectangle)
                            }
                        }

                        Text {
                            x: 10 * screen.minRatio
                            y: 10 * screen.minRatio
                            visible: messageBox.text === "" && !messageBox.activeFocus
                            text: qsTr("Ecrivez votre message ici...")
                            color: Theme.placeholder
                            font.pixelSize: Theme.body(screen.minRatio)
                        }

                        AppButton {
                            id: okChip
                            objectName: "messageOkChip"
                            visible: messageBox.activeFocus
                            anchors.right: parent.right
                            anchors.bottom: parent.bottom
                            anchors.margins: 6 * screen.minRatio
                            width: 70 * screen.minRatio
                            height: 35 * screen.minRatio
                            focusPolicy: Qt.NoFocus
                            background: Rectangle {
                                radius: height / 2
                                color: Theme.gold
                            }
                            contentItem: Text {
                                text: qsTr("OK")
                                color: "#2a2a2a"
                                font.bold: true
                                font.pixelSize: Theme.caption(screen.minRatio)
                                horizontalAlignment: Text.AlignHCenter
                                verticalAlignment: Text.AlignVCenter
                            }
                            onClicked: screen.forceActiveFocus()
                        }
                    }

                    AppButton {
                        id: sendButton
                        objectName: "sendButton"
                        width: parent.width
                        height: 70 * screen.minRatio
                        enabled: screen.canSend
                        background: Rectangle {
                            radius: Theme.cornerSmall(screen.minRatio)
                            color: sendButton.enabled ? (sendButton.down ? "#1b5e20" : "#2e7d32") : "#555555"
                            border.color: sendButton.enabled ? Theme.gold : Theme.placeholder
                            border.width: 2
                        }
                        contentItem: Row {
                            spacing: Theme.spaceSnug(screen.minRatio)
                            BusyIndicator {
                                visible: screen.isSending
                                running: screen.isSending
                                width: visible ? 40 * screen.minRatio : 0
                                height: 40 * screen.minRatio
                                anchors.verticalCenter: parent.verticalCenter
                            }
                            Text {
                                objectName: "sendLabel"
                                anchors.verticalCenter: parent.verticalCenter
                                width: sendButton.width - (screen.isSending ? 52 * screen.minRatio : 0)
                                horizontalAlignment: Text.AlignHCenter
                                text: screen.isSending ? qsTr("Envoi en cours...") : qsTr("Envoyer")
                                color: sendButton.enabled || screen.isSending ? "white" : Theme.textMuted
                                font.pixelSize: Theme.subtitle(screen.minRatio)
                                font.bold: true
                            }
                        }
                        onClicked: screen.send()
                    }

                    Text {
                        objectName: "tooLongNote"
                        visible: screen.messageTooLong
                        width: parent.width
                        horizontalAlignment: Text.AlignHCenter
                        wrapMode: Text.WordWrap
                        text: qsTr("Message trop long (%1 caractères au plus)").arg(screen.maxMessageLength)
                        color: "#ff6666"
                        font.pixelSize: Theme.caption(screen.minRatio)
                    }

                    Text {
                        objectName: "offlineNote"
                        visible: !networkManager.linkAlive
                        width: parent.width
                        horizontalAlignment: Text.AlignHCenter
                        wrapMode: Text.WordWrap
                        text: qsTr("Connexion au serveur requise pour envoyer un message")
                        color: "#ff6666"
                        font.pixelSize: Theme.caption(screen.minRatio)
                    }
                }
            }

            // Room to scroll the message above a virtual keyboard.
            Item {
                width: 1
                height: screen.height * 0.3
            }
        }
    }

    ScreenBackButton {
        objectName: "backButton"
        minRatio: screen.minRatio
        onClicked: screen.backToMenu()
    }

    ContactAnswerPopup {
        id: successPopup
        objectName: "contactSuccessPopup"
        ratio: screen.minRatio
        width: Math.min(screen.width * 0.8, 400 * screen.widthRatio)
        borderColor: Theme.success
        title: qsTr("Message envoyé !")
        titleColor: Theme.success
        message: qsTr("Merci pour votre message ! Vos remarques seront pris en compte au plus vite !")
        onConfirmed: {
            subjectField.text = ""
            messageBox.text = ""
        }
    }

    ContactAnswerPopup {
        id: failurePopup
        objectName: "contactFailurePopup"

        property string error: ""

        ratio: screen.minRatio
        width: Math.min(screen.width * 0.8, 400 * screen.widthRatio)
        borderColor: "#ff6666"
        title: qsTr("Erreur d'envoi")
        titleColor: "#ff6666"
        message: error
        note: qsTr("Vous pouvez aussi écrire directement à : ") + screen.contactEmail
    }
}
