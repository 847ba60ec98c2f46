// Account creation: the form, then the e-mail code check.
import QtQuick
import QtQuick.Controls

LoginPage {
    id: screen

    property string selectedAvatar: "avataaars1.svg"
    property bool showVerificationStep: false
    property string verificationEmail: ""
    property int resendCooldown: 0
    property string pendingEmail: ""
    property string pendingPassword: ""
    property bool consentGiven: false
    property string formError: ""
    property string verificationError: ""
    readonly property string noSpaceText: qsTr("Les espaces ne sont pas autorisés dans le mot de passe")

    readonly property alias pseudoField: pseudoField
    readonly property alias emailField: emailField
    readonly property alias passwordField: passwordField
    readonly property alias codeField: codeField
    readonly property alias privacyPolicy: privacyPolicy

    signal registered(string playerName)

    showBack: !showVerificationStep
    topMargin: (isPortrait ? 160 : 40) * minRatio

    function showError(message: string) {
        if (showVerificationStep)
            verificationError = message
        else
            formError = message
    }

    function submitForm() {
        if (pseudoField.text === "" || emailField.text === "" || passwordField.text === "") {
            formError = qsTr("Tous les champs sont obligatoires")
            return
        }
        if (!consentGiven) {
            formError = qsTr("Vous devez accepter la Politique de confidentialité")
            return
        }
        pendingEmail = emailField.text
        pendingPassword = passwordField.text
        formError = ""
        serverTimeout.restart()
        networkManager.requestVerificationCode(pseudoField.text, emailField.text,
                                               passwordField.text, selectedAvatar)
    }

    function submitCode() {
        if (codeField.text.length !== 6) {
            verificationError = qsTr("Veuillez entrer le code à 6 chiffres")
            return
        }
        verificationError = ""
        networkManager.verifyCodeAndRegister(verificationEmail, codeField.text)
    }

    function resendCode() {
        if (resendCooldown > 0)
            return
        verificationError = ""
        networkManager.requestVerificationCode(pseudoField.text, verificationEmail,
                                               pendingPassword, selectedAvatar)
    }

    function returnToCode() {
        formError = ""
        showVerificationStep = true
        // The panel is shorter than the form: from its top.
        flickable.contentY = 0
        codeField.field.forceActiveFocus()
    }

    function editInformation() {
        showVerificationStep = false
        codeField.text = ""
        verificationError = ""
    }

    // Escape on the code panel goes back to the form, as its link does.
    Shortcut {
        sequence: "Escape"
        enabled: screen.showVerificationStep && screen.visible
        onActivated: screen.editInformation()
    }

    Timer {
        id: serverTimeout
        interval: 10000
        onTriggered: screen.showError(qsTr("Le serveur ne répond pas. Vérifiez votre connexion et réessayez."))
    }

    Timer {
        id: cooldownTimer
        interval: 1000
        repeat: true
        onTriggered: {
            if (screen.resendCooldown > 0)
                screen.resendCooldown -= 1
            if (screen.resendCooldown <= 0)
                stop()
        }
    }

    Connections {
        target: networkManager
        function onVerificationCodeSent(email: string) {
            serverTimeout.stop()
            screen.verificationEmail = email
            screen.showVerificationStep = true
            screen.resendCooldown = 60
            cooldownTimer.restart()
        }
        function onVerificationCodeFailed(error: string) {
            serverTimeout.stop()
            screen.showError(error)
        }
        function onVerifyCodeFailed(error: string) {
            screen.verificationError = error
        }
        function onRegisterSuccess(playerName: string, avatar: string) {
            serverTimeout.stop()
            if (screen.pendingEmail !== "" && screen.pendingPassword !== "") {
                networkManager.saveCredentials(screen.pendingEmail, screen.pendingPassword)
                screen.pendingEmail = ""
                screen.pendingPassword = ""
            }
            screen.registered(playerName)
        }
        function onRegisterFailed(error: string) {
            serverTimeout.stop()
            screen.showError(error)
            screen.pendingEmail = ""
            screen.pendingPassword = ""
        }
    }

    // The form.
    Column {
        objectName: "registrationForm"
        width: parent.width
        spacing: 16 * screen.minRatio
        visible: !screen.showVerificationStep

        Text {
            anchors.horizontalCenter: parent.horizontalCenter
            text: qsTr("Créer un compte")
            font.pixelSize: Theme.headline(screen.minRatio)
            font.bold: true
            color: Theme.gold
        }

        FormField {
            id: pseudoField
            objectName: "pseudoField"
            width: parent.width
            ratio: screen.minRatio
            fieldHeight: 70 * screen.heightRatio
            label: qsTr("Pseudonyme")
            placeholder: qsTr("Votre pseudonyme")
            maximumLength: 12
            stripSpaces: true
            onAccepted: emailField.field.forceActiveFocus()
            onEdited: screen.formError = ""
        }

        FormField {
            id: emailField
            objectName: "emailField"
            width: parent.width
            ratio: screen.minRatio
            fieldHeight: 70 * screen.heightRatio
            label: qsTr("Adresse email")
            placeholder: qsTr("nom@exemple.fr")
            stripSpaces: true
            inputMethodHints: Qt.ImhEmailCharactersOnly | Qt.ImhNoPredictiveText | Qt.ImhNoAutoUppercase
            onAccepted: passwordField.field.forceActiveFocus()
            onEdited: screen.formError = ""
        }

        FormField {
            id: passwordField
            objectName: "passwordField"
            width: parent.width
            ratio: screen.minRatio
            fieldHeight: 70 * screen.heightRatio
            label: qsTr("Mot de passe")
            placeholder: qsTr("Votre mot de passe")
            password: true
            stripSpaces: true
            inputMethodHints: Qt.ImhSensitiveData | Qt.ImhNoPredictiveText | Qt.ImhNoAutoUppercase
            onSpaceRemoved: screen.formError = screen.noSpaceText
            onAccepted: screen.submitForm()
            // The space hint stays while the password is typed on.
            onEdited: if (screen.formError !== screen.noSpaceText) screen.formError = ""
        }

        AvatarChoiceButton {
            objectName: "avatarChoiceButton"
            width: parent.width
            ratio: screen.minRatio
            heightRatio: screen.heightRatio
            widthRatio: screen.widthRatio
            selectedAvatar: screen.selectedAvatar
            onSelectedAvatarChanged: screen.selectedAvatar = selectedAvatar
        }

        Row {
            width: parent.width
            spacing: Theme.spaceSnug(screen.minRatio)

            Rectangle {
                objectName: "consentBox"
                width: 40 * screen.minRatio
                height: width
                radius: 6 * screen.minRatio
                color: Theme.panel
                border.width: 2
                border.color: screen.consentGiven ? Theme.gold : Theme.placeholder

                Rectangle {
                    anchors.centerIn: parent
                    width: parent.width * 0.55
                    height: width
                    radius: 3 * screen.minRatio
                    color: Theme.gold
                    visible: screen.consentGiven
                }

                MouseArea {
                    anchors.fill: parent
                    anchors.margins: -6
                    cursorShape: Qt.PointingHandCursor
                    onClicked: screen.consentGiven = !screen.consentGiven
                }

                // Tab reaches the box; Space ticks it.
                activeFocusOnTab: true
                Keys.onSpacePressed: screen.consentGiven = !screen.consentGiven

                Rectangle {
                    anchors.fill: parent
                    anchors.margins: -4
                    radius: 8
                    color: "transparent"
                    border.color: "white"
                    border.width: 2
                    visible: parent.activeFocus
                }
            }

            Column {
                width: parent.width - 52 * screen.minRatio
                spacing: 4 * screen.minRatio

                Text {
                    width: parent.width
                    text: qsTr("J'ai lu et j'accepte la Politique de confidentialité")
                    color: "white"
                    wrapMode: Text.WordWrap
                    font.pixelSize: Theme.body(screen.minRatio)
                }

                LinkText {
                    width: parent.width
                    text: qsTr("Voir la Politique de confidentialité")
                    font.pixelSize: Theme.body(screen.minRatio)
                    onActivated: privacyPolicy.open()
                }
            }
        }

        ErrorLine {
            objectName: "formError"
            width: parent.width
            ratio: screen.minRatio
            text: screen.formError
        }

        // A code was mailed: the player goes back to it whenever they like,
        // also when a new one may not be asked for yet.
        LinkText {
            objectName: "backToCodeLink"
            anchors.horizontalCenter: parent.horizontalCenter
            visible: screen.verificationEmail !== ""
            text: qsTr("Saisir le code reçu")
            font.pixelSize: Theme.lead(screen.minRatio)
            onActivated: screen.returnToCode()
        }

        FormButton {
            objectName: "createButton"
            width: parent.width
            height: 100 * screen.heightRatio
            ratio: screen.minRatio
            text: qsTr("Créer mon compte")
            normalColor: "#0099dd"
            hoverColor: Theme.link
            pressedColor: "#0088cc"
            onClicked: screen.submitForm()
        }
    }

    // The code check.
    Column {
        objectName: "verificationPanel"
        width: parent.width
        spacing: Theme.spaceMedium(screen.minRatio)
        visible: screen.showVerificationStep

        Text {
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: qsTr("Vérification de") + "\n" + qsTr("votre email")
            font.pixelSize: Theme.display(screen.minRatio)
            font.bold: true
            color: Theme.gold
        }

        Text {
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.WordWrap
            text: qsTr("Si l'adresse indiquée est valide et disponible, vous recevrez un code de vérification à entrer ici.")
            font.pixelSize: Theme.lead(screen.minRatio)
            color: "white"
        }

        FormField {
            id: codeField
            objectName: "codeField"
            width: parent.width
            ratio: screen.minRatio
            fieldHeight: 80 * screen.heightRatio
            fontSize: 48 * screen.minRatio
            placeholder: "000000"
            horizontalAlignment: TextInput.AlignHCenter
            maximumLength: 6
            inputMethodHints: Qt.ImhDigitsOnly
            validator: RegularExpressionValidator { regularExpression: /[0-9]{0,6}/ }
            onAccepted: screen.submitCode()
            onEdited: screen.verificationError = ""
        }

        ErrorLine {
            objectName: "verificationError"
            width: parent.width
            ratio: screen.minRatio
            text: screen.verificationError
        }

        FormButton {
            objectName: "validateButton"
            width: parent.width
            height: 100 * screen.heightRatio
            ratio: screen.minRatio
            text: qsTr("Valider")
            onClicked: screen.submitCode()
        }

        LinkText {
            objectName: "resendLink"
            anchors.horizontalCenter: parent.horizontalCenter
            active: screen.resendCooldown <= 0
            text: active ? qsTr("Renvoyer le code")
                         : qsTr("Renvoyer le code (") + screen.resendCooldown + "s)"
            color: active ? Theme.link : Theme.textDim
            font.pixelSize: Theme.lead(screen.minRatio)
            onActivated: screen.resendCode()
        }

        LinkText {
            objectName: "editLink"
            anchors.horizontalCenter: parent.horizontalCenter
            text: qsTr("Modifier les informations")
            color: Theme.textMuted
            font.pixelSize: Theme.lead(screen.minRatio)
            onActivated: screen.editInformation()
        }
    }

    PrivacyPolicy {
        id: privacyPolicy
        parent: Overlay.overlay
    }
}
