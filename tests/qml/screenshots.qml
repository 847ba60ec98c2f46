// Screenshot tour of the window's screens, run by the view_screenshots
// target: every sign-in screen, the main menu with its popups, the rules,
// the loading screen, the game table and the version dialog, at the desktop
// window size and at a phone portrait size. Pictures go to $VIEW_SHOTS_DIR.
import QtQuick
import QtTest

WindowTestCase {
    name: "Screenshots"
    when: windowShown

    property string dir: ""
    property string prefix: ""

    // Taken once the window has drawn what was just set up; callers wait for
    // their own transitions (stacks not busy, popups opened) first.
    function shot(name) {
        waitForRendering(window.contentItem)
        waitForRendering(window.contentItem)
        const image = grabImage(window.contentItem)
        image.save(dir + "/" + prefix + "_" + name + ".png")
    }

    function loginScreen() {
        return currentScreen().loginStack.currentItem
    }

    function push(buttonName) {
        const login = currentScreen()
        mouseClick(findChild(login.loginStack.currentItem, buttonName))
        tryCompare(login.loginStack, "busy", false)
        return login.loginStack.currentItem
    }

    function pop() {
        const login = currentScreen()
        login.loginStack.pop()
        tryCompare(login.loginStack, "busy", false)
    }

    function tour(width, height, label) {
        prefix = label
        networkManager.clearCredentials()
        openWindow(1024, 768)
        window.minimumWidth = 0
        window.width = width
        window.height = height
        const splash = currentScreen().item
        tryVerify(() => splash.progress >= 0.4, 5000, "the loading bar under way")
        shot("01_splash")
        waitForLogin()
        shot("02_welcome")

        let s = push("registerButton")
        s.pseudoField.text = "Zoe"
        s.emailField.text = "zoe@exemple.fr"
        s.passwordField.text = "motdepasse1"
        s.formError = "Vous devez accepter la Politique de confidentialité"
        shot("03_register_form")
        // Its end, below the fold at the desktop size.
        s.flickable.contentY = Math.max(0, s.flickable.contentHeight - s.flickable.height)
        shot("03b_register_form_end")
        s.flickable.contentY = 0
        const registerChoice = findChild(s, "avatarChoiceButton")
        mouseClick(registerChoice)
        tryCompare(registerChoice.popup, "opened", true)
        shot("03c_register_avatar_popup")
        registerChoice.popup.close()
        tryCompare(registerChoice.popup, "visible", false)
        mouseClick(findChild(s, "consentBox"))
        mouseClick(findChild(s, "createButton"))
        verify(backend.reply({ type: "requestVerificationCodeSuccess", email: "zoe@exemple.fr" }))
        findChild(s, "codeField").text = "4242"
        s.verificationError = "Veuillez entrer le code à 6 chiffres"
        shot("04_register_verification")
        s.editInformation()
        pop()

        s = push("signInButton")
        s.emailField.text = "zoe@exemple.fr"
        s.passwordField.text = "mauvais"
        s.error = "Email ou mot de passe incorrect"
        shot("05_sign_in")
        findChild(s, "forgotButton").clicked()
        tryCompare(currentScreen().loginStack, "busy", false)
        s = loginScreen()
        s.emailField.text = "zoe@exemple.fr"
        mouseClick(findChild(s, "sendButton"))
        verify(backend.reply({ type: "forgotPasswordSuccess" }))
        shot("06_forgot_password")
        pop()
        s = loginScreen()
        s.emailField.text = "tmp@exemple.fr"
        s.passwordField.text = "Temp1234"
        mouseClick(findChild(s, "signInButton"))
        verify(backend.reply({ type: "loginAccountSuccess", playerName: "Zoe", avatar: "avataaars4.svg",
                               usingTempPassword: true }))
        tryCompare(currentScreen().loginStack, "busy", false)
        s = loginScreen()
        s.newPasswordField.text = "abc"
        s.confirmField.text = "abc"
        s.submit()
        shot("07_change_password")
        pop()
        pop()

        s = push("guestButton")
        shot("08_guest")
        pop()
        shot("08a_welcome_again")
        s = push("guestButton")
        const choice = findChild(s, "avatarChoiceButton")
        mouseClick(choice)
        tryCompare(choice.popup, "opened", true)
        shot("08b_guest_avatar_popup")
        choice.popup.close()
        tryCompare(choice.popup, "visible", false)
        s.privacyPolicy.open()
        tryCompare(s.privacyPolicy, "opened", true)
        shot("08c_guest_privacy_policy")
        s.privacyPolicy.close()
        tryCompare(s.privacyPolicy, "visible", false)
        findChild(s, "continueButton").clicked()
        waitForMainMenu()
        window.accountType = "account"
        networkManager.updateBanner("coinche_success|gold")
        shot("09_main_menu")

        const menu = currentScreen()
        mouseClick(findChild(menu, "avatarTile"))
        tryCompare(menu.avatarPopup, "opened", true)
        verify(backend.reply({ type: "statsData", gamesWon: 260, coincheSuccess: 7, surcoincheSuccess: 12 }))
        shot("10_avatar_popup")
        mouseClick(findChild(menu.avatarSelector, "bannerButton"))
        tryCompare(findChild(menu.avatarSelector, "bannerList"), "visible", true)
        shot("11_banner_list")
        menu.avatarPopup.close()
        tryCompare(menu.avatarPopup, "visible", false)

        window.accountType = "guest"
        mouseClick(findChild(menu, "friendsButton"))
        tryCompare(findChild(menu, "guestMessageBox"), "opacity", 1)
        shot("12_guest_message")
        menu.matchmakingInterrupted = true
        shot("13_interrupted_toast")

        mouseClick(findChild(menu, "rulesButton"))
        tryCompare(window.stackView, "busy", false)
        shot("14_rules")
        window.stackView.pop()
        tryCompare(window.stackView, "busy", false)

        const toast = Qt.createComponent("qrc:/qml/AchievementToast.qml").createObject(window.contentItem)
        toast.show("games_won", "silver")
        tryCompare(toast, "y", window.contentItem.height * 0.01, 2000)
        shot("15_achievement_toast")
        toast.destroy()

        // The loading screen as it shows during the 500 ms before the table.
        window.stackView.push(Qt.createComponent("qrc:/qml/GameLoadingScreen.qml"),
                              { minRatio: window.minRatio })
        tryCompare(window.stackView, "busy", false)
        shot("16_game_loading")
        window.stackView.pop()
        tryCompare(window.stackView, "busy", false)

        // The real sequence reaches the table and comes back.
        networkManager.gameModelReady()
        tryCompare(window, "shouldLoadCoincheView", true, 2000)
        shot("16b_game_table")
        window.returnToMainMenu()
        waitForMainMenu()

        window.versionDialog.message = "Cette version de l'application n'est plus prise en charge. Merci de la mettre à jour."
        window.versionDialog.open()
        tryCompare(window.versionDialog, "opened", true)
        shot("17_version_dialog")
        closeWindow()
    }

    function test_tour() {
        dir = backend.shotsDirectory()
        verify(dir !== "", "VIEW_SHOTS_DIR set")
        verify(backend.startPeer())
        tour(1024, 768, "desktop")
        tour(540, 960, "phone")
    }
}
