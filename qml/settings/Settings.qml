// The settings screen: sound, card display and direction of play (stored
// the moment they are switched), the account (pseudonym, e-mail with a
// code, anonymity, deletion), the way to the contact form, the about box
// and the credits.
import QtQuick
import QtQuick.Controls
import Coinche.Network

Item {
    id: screen

    property string playerName: ""
    property string playerEmail: ""
    property string accountType: ""
    property bool showEmailVerificationStep: false
    property string pendingEmailToVerify: ""
    property int emailResendCooldown: 0
    property bool musicEnabled: true
    property bool effectsEnabled: true
    property bool strongCardsLeft: false
    property bool antiClockwisePlay: true
    property bool initialized: false

    readonly property bool isPortrait: height > width
    readonly property real widthRatio: width / (isPortrait ? 600 : 1024)
    readonly property real heightRatio: height / (isPortrait ? 1024 : 768)
    readonly property real minRatio: Math.min(widthRatio, heightRatio)
    readonly property real formWidthRatio: 0.8
    readonly property alias flickable: flickable
    readonly property alias pseudoField: pseudoSetting.field
    readonly property alias emailField: emailSetting.field
    readonly property alias emailOverlay: emailOverlay
    readonly property alias deletePopup: deletePopup
    readonly property alias creditsPopup: creditsPopup
    readonly property alias cooldownTimer: cooldownTimer

    signal backToMenu()
    signal accountDeleted()
    signal openContact()

    // Empty when the address may be sent, else the reason to show.
    function emailProblem(e: string): string {
        if (e === "")
            return qsTr("L'email ne peut pas être vide")
        if (!EmailRule.accepts(e))
            return qsTr("Adresse email invalide")
        if (e === playerEmail)
            return qsTr("Le nouvel email est identique à l'actuel")
        return ""
    }

    function changePseudo() {
        pseudoSetting.errorText = ""
        pseudoSetting.successText = ""
        const wanted = pseudoSetting.text.trim()
        if (wanted === "") {
            pseudoSetting.errorText = qsTr("Le pseudo ne peut pas être vide")
            return
        }
        if (wanted === playerName) {
            pseudoSetting.errorText = qsTr("Le nouveau pseudo est identique à l'actuel")
            return
        }
        networkManager.changePseudo(playerName, wanted)
    }

    function changeEmail() {
        emailSetting.errorText = ""
        emailSetting.successText = ""
        const e = emailSetting.text.trim()
        const problem = emailProblem(e)
        if (problem !== "") {
            emailSetting.errorText = problem
            return
        }
        networkManager.requestEmailChangeCode(playerName, e)
    }

    function validateCode(code: string) {
        if (code.length !== 6) {
            emailOverlay.error = qsTr("Veuillez entrer le code à 6 chiffres")
            return
        }
        emailOverlay.error = ""
        networkManager.verifyCodeAndChangeEmail(playerName, pendingEmailToVerify, code)
    }

    function resendCode() {
        emailOverlay.error = ""
        networkManager.requestEmailChangeCode(playerName, pendingEmailToVerify)
    }

    function returnToEmailCode() {
        emailSetting.errorText = ""
        showEmailVerificationStep = true
        emailOverlay.codeField.forceActiveFocus()
    }

    function closeEmailStep() {
        showEmailVerificationStep = false
        emailOverlay.code = ""
        emailOverlay.error = ""
    }

    onMusicEnabledChanged: if (initialized) AudioSettings.saveMusicEnabled(musicEnabled)
    onEffectsEnabledChanged: if (initialized) AudioSettings.saveEffectsEnabled(effectsEnabled)
    onStrongCardsLeftChanged: if (initialized) DisplaySettings.saveStrongCardsLeft(strongCardsLeft)
    onAntiClockwisePlayChanged: if (initialized) DisplaySettings.saveAntiClockwisePlay(antiClockwisePlay)

    Component.onCompleted: {
        musicEnabled = AudioSettings.musicEnabled
        effectsEnabled = AudioSettings.effectsEnabled
        strongCardsLeft = DisplaySettings.strongCardsLeft
        antiClockwisePlay = DisplaySettings.antiClockwisePlay
        initialized = true
    }

    Connections {
        target: networkManager
        function onChangePseudoSuccess(newPseudo: string) {
            pseudoSetting.errorText = ""
            pseudoSetting.successText = qsTr("Pseudo modifié avec succès")
            pseudoSetting.text = newPseudo
            screen.playerName = newPseudo
        }
        function onChangePseudoFailed(error: string) {
            pseudoSetting.successText = ""
            pseudoSetting.errorText = error
        }
        function onEmailChangeCodeSent(newEmail: string) {
            screen.pendingEmailToVerify = newEmail
            screen.showEmailVerificationStep = true
            emailOverlay.code = ""
            emailOverlay.error = ""
            screen.emailResendCooldown = 60
            cooldownTimer.restart()
        }
        function onEmailChangeCodeFailed(error: string) {
            // A resend's failure is not reported.
            if (!screen.showEmailVerificationStep)
                emailSetting.errorText = error
        }
        function onVerifyEmailChangeFailed(error: string) {
            emailOverlay.error = error
        }
        function onChangeEmailSuccess(newEmail: string) {
            screen.closeEmailStep()
            emailSetting.errorText = ""
            emailSetting.successText = qsTr("Email modifié avec succès")
            emailSetting.text = newEmail
            screen.playerEmail = newEmail
        }
        function onChangeEmailFailed(error: string) {
            emailSetting.successText = ""
            if (screen.showEmailVerificationStep)
                emailOverlay.error = error
            else
                emailSetting.errorText = error
        }
        function onSetAnonymousFailed(error: string) {
            anonymousError.text = error
        }
        function onDeleteAccountSuccess() {
            deletePopup.close()
            screen.accountDeleted()
        }
        function onDeleteAccountFailed(error: string) {
            deletePopup.error = error
        }
    }

    Timer {
        id: cooldownTimer
        interval: 1000
        repeat: true
        onTriggered: {
            if (screen.emailResendCooldown > 0)
                screen.emailResendCooldown--
            if (screen.emailResendCooldown <= 0)
                stop()
        }
    }

    StarryBackground {
        id: sky
        minRatio: screen.minRatio
    }

    // A click beside the fields takes their focus (and the keyboard) away.
    MouseArea {
        anchors.fill: parent
        onClicked: screen.forceActiveFocus()
    }

    Flickable {
        id: flickable
        objectName: "settingsScroll"
        // Drawn into a texture redrawn only when something in it changes
        // or it scrolls: the stars behind repaint the window every frame,
        // and shading every glyph again each time costs more than the sky.
        // Whole-pixel margins keep the texture sharp.
        anchors.fill: parent
        anchors.leftMargin: Math.round(screen.isPortrait ? 20 * screen.minRatio : screen.width * 0.1)
        anchors.rightMargin: Math.round(screen.isPortrait ? 20 * screen.minRatio : screen.width * 0.1)
        // Upright, the centred title would meet the back button (40 + 100
        // from the top): the scrolled column starts below it.
        anchors.topMargin: Math.round((screen.isPortrait ? 150 : 50) * screen.minRatio)
        anchors.bottomMargin: Math.round(screen.isPortrait ? 0 : 40 * screen.minRatio)
        layer.enabled: GraphicsInfo.api !== GraphicsInfo.Software
        // One texel per pixel while the screen stands still, smoothed while
        // it slides.
        layer.smooth: !sky.screenStill
        contentHeight: column.height
        boundsBehavior: Flickable.StopAtBounds
        clip: true
        ScrollBar.vertical: ScrollBar {}

        Column {
            id: column
            width: flickable.width
            spacing: Theme.spaceLarge(screen.minRatio)

            Text {
                anchors.horizontalCenter: parent.horizontalCenter
                text: qsTr("RÉGLAGES")
                color: Theme.gold
                font.pixelSize: (screen.isPortrait ? 50 : 60) * screen.minRatio
                font.bold: true
            }

            SettingsPanel {
                objectName: "audioPanel"
                ratio: screen.minRatio
                icon: "speaker-high-volume"
                title: qsTr("AUDIO")

                SettingsSwitch {
                    objectName: "musicSwitch"
                    ratio: screen.minRatio
                    label: qsTr("Musique :")
                    checked: screen.musicEnabled
                    onToggled: screen.musicEnabled = !screen.musicEnabled
                }

                SettingsSwitch {
                    objectName: "effectsSwitch"
                    ratio: screen.minRatio
                    label: qsTr("Effets sonores :")
                    checked: screen.effectsEnabled
                    onToggled: screen.effectsEnabled = !screen.effectsEnabled
                }
            }

            SettingsPanel {
                objectName: "displayPanel"
                ratio: screen.minRatio
                icon: "artist-palette"
                title: qsTr("AFFICHAGE")

                TwoWayChoice {
                    objectName: "cardOrderChoice"
                    ratio: screen.minRatio
                    label: qsTr("Tri des cartes :")
                    firstText: qsTr("Fortes à gauche")
                    secondText: qsTr("Fortes à droite")
                    firstChosen: screen.strongCardsLeft
                    onChosen: first => screen.strongCardsLeft = first
                }

                TwoWayChoice {
                    objectName: "directionChoice"
                    ratio: screen.minRatio
                    label: qsTr("Sens de jeu :")
                    firstText: qsTr("Horaire")
                    secondText: qsTr("Antihoraire")
                    firstChosen: !screen.antiClockwisePlay
                    onChosen: first => screen.antiClockwisePlay = !first
                }

                LanguageSetting {
                    objectName: "languageSetting"
                    ratio: screen.minRatio
                }
            }

            SettingsPanel {
                objectName: "accountPanel"
                visible: screen.accountType !== "guest"
                ratio: screen.minRatio
                icon: "bust-in-silhouette"
                title: qsTr("COMPTE")

                Text {
                    objectName: "signedInAs"
                    width: parent.width
                    wrapMode: Text.WordWrap
                    text: qsTr("   Connecté en tant que : ") + screen.playerName
                    textFormat: Text.PlainText
                    color: "white"
                    font.pixelSize: Theme.title(screen.minRatio)
                }

                Separator {}

                EditableSetting {
                    id: pseudoSetting
                    name: "pseudo"
                    ratio: screen.minRatio
                    label: qsTr("Pseudo")
                    maximumLength: 12
                    text: screen.playerName
                    onSubmitted: screen.changePseudo()
                }

                Separator {}

                EditableSetting {
                    id: emailSetting
                    name: "email"
                    ratio: screen.minRatio
                    label: qsTr("Email")
                    inputMethodHints: Qt.ImhEmailCharactersOnly | Qt.ImhNoAutoUppercase
                    text: screen.playerEmail
                    onSubmitted: screen.changeEmail()
                }

                // A code was mailed to the new address: back to it at any
                // time, also when a new one may not be asked for yet.
                Text {
                    objectName: "backToCodeLink"
                    anchors.horizontalCenter: parent.horizontalCenter
                    visible: screen.pendingEmailToVerify !== ""
                    text: qsTr("Saisir le code reçu")
                    color: Theme.link
                    font.underline: true
                    font.pixelSize: Theme.lead(screen.minRatio)
                    activeFocusOnTab: visible
                    Keys.onReturnPressed: screen.returnToEmailCode()
                    Keys.onSpacePressed: screen.returnToEmailCode()

                    MouseArea {
                        anchors.fill: parent
                        anchors.margins: -10 * screen.minRatio
                        cursorShape: Qt.PointingHandCursor
                        onClicked: screen.returnToEmailCode()
                    }
                }

                Separator {}

                SettingsSwitch {
                    objectName: "anonymousSwitch"
                    ratio: screen.minRatio
                    label: qsTr("Anonymiser mon profil :")
                    // Moves only when the server's answer arrives.
                    checked: networkManager.isAnonymous
                    onToggled: {
                        anonymousError.text = ""
                        networkManager.setAnonymous(!networkManager.isAnonymous)
                    }
                }

                Text {
                    width: parent.width
                    wrapMode: Text.WordWrap
                    text: qsTr("Les autres joueurs verront ") + "\u00AB\u00A0" + qsTr("Anonyme") + "\u00A0\u00BB"
                          + qsTr(" comme pseudo et ne verront plus vos statistiques en cliquant sur votre avatar")
                    color: Theme.placeholder
                    font.italic: true
                    font.pixelSize: Theme.small(screen.minRatio)
                }

                MessageLine {
                    id: anonymousError
                    objectName: "anonymousError"
                    ratio: screen.minRatio
                    font.pixelSize: Theme.small(screen.minRatio)
                    color: Theme.error
                }

                Separator {}

                SettingsButton {
                    objectName: "deleteAccountButton"
                    ratio: screen.minRatio
                    width: parent.width
                    height: 100 * screen.minRatio
                    text: qsTr("Supprimer mon compte")
                    fill: "#aa0000"
                    borderColor: "#ff6666"
                    textColor: "white"
                    textSize: 34 * screen.minRatio
                    onClicked: {
                        deletePopup.error = ""
                        deletePopup.open()
                    }
                }
            }

            SettingsPanel {
                objectName: "contactPanel"
                ratio: screen.minRatio
                icon: "support"
                iconOnGold: true
                title: qsTr("CONTACTER TARMIVO")

                Text {
                    width: parent.width
                    wrapMode: Text.WordWrap
                    text: qsTr("Une suggestion, un bug ou un avis à partager ? Cliquez ci-dessous !")
                    color: Theme.textSoft
                    font.pixelSize: Theme.lead(screen.minRatio)
                }

                SettingsButton {
                    objectName: "contactButton"
                    anchors.horizontalCenter: parent.horizontalCenter
                    ratio: screen.minRatio
                    width: parent.width * 0.6
                    height: 80 * screen.minRatio
                    text: qsTr("Contacter Tarmivo")
                    fill: Theme.fieldFill
                    borderColor: Theme.gold
                    textColor: Theme.gold
                    onClicked: screen.openContact()
                }
            }

            SettingsPanel {
                objectName: "aboutPanel"
                ratio: screen.minRatio
                icon: "question"
                iconOnGold: true
                title: qsTr("À PROPOS")

                Text {
                    width: parent.width
                    wrapMode: Text.WordWrap
                    text: qsTr("Coinche Pelmarin est une application indépendante, créée par Tarmivo, sans publicité, par passion de la Coinche. Merci pour votre soutien !")
                    color: Theme.textSoft
                    font.pixelSize: Theme.lead(screen.minRatio)
                }

                SettingsButton {
                    objectName: "websiteButton"
                    anchors.horizontalCenter: parent.horizontalCenter
                    ratio: screen.minRatio
                    width: parent.width * 0.6
                    height: 80 * screen.minRatio
                    text: qsTr("Visiter le site web")
                    fill: Theme.fieldFill
                    borderColor: Theme.gold
                    textColor: Theme.gold
                    onClicked: Qt.openUrlExternally(MakerInfo.websiteUrl)
                }
            }

            SettingsPanel {
                objectName: "thanksPanel"
                ratio: screen.minRatio
                icon: "heart"
                iconOnGold: true
                title: qsTr("REMERCIEMENTS")

                SettingsButton {
                    objectName: "creditsButton"
                    anchors.horizontalCenter: parent.horizontalCenter
                    ratio: screen.minRatio
                    width: parent.width * 0.6
                    height: 80 * screen.minRatio
                    text: qsTr("Crédits")
                    fill: Theme.fieldFill
                    borderColor: Theme.gold
                    textColor: Theme.gold
                    onClicked: creditsPopup.open()
                }
            }

            // Room to scroll a field above a virtual keyboard.
            Item {
                width: 1
                height: screen.height * 0.2
            }
        }
    }

    EmailCodeOverlay {
        id: emailOverlay
        objectName: "emailOverlay"
        anchors.fill: parent
        visible: screen.showEmailVerificationStep
        ratio: screen.minRatio
        widthRatio: screen.widthRatio
        cooldown: screen.emailResendCooldown
        onValidate: code => screen.validateCode(code)
        onResend: screen.resendCode()
        onEditEmail: screen.closeEmailStep()
    }

    ScreenBackButton {
        objectName: "backButton"
        minRatio: screen.minRatio
        // The code step and the popups take Escape for themselves.
        escapeEnabled: !screen.showEmailVerificationStep && !deletePopup.visible && !creditsPopup.visible
        onClicked: screen.backToMenu()
    }

    DeleteAccountPopup {
        id: deletePopup
        objectName: "deletePopup"
        ratio: screen.minRatio
        width: screen.width * (screen.isPortrait ? 0.9 : 0.4)
        onConfirmed: {
            console.log("Suppression du compte:", screen.playerName)
            networkManager.deleteAccount(screen.playerName)
        }
    }

    CreditsPopup {
        id: creditsPopup
        objectName: "creditsPopup"
        ratio: screen.minRatio
        width: screen.width * 0.7
        height: screen.height * 0.8
    }
}
