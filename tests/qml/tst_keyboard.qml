// The keyboard as a desktop player uses it, on our real server: Tab goes
// from field to field, Enter submits (or goes on to the next field), and
// Escape closes what is open over a screen, else goes back where the screen
// has a back button. One table of cases: where, which keys, what follows.
import QtQuick
import QtTest

WindowTestCase {
    name: "Keyboard"
    when: windowShown

    function initTestCase() {
        verify(backend.startServer(), "game server started and reached")
    }

    function cleanupTestCase() {
        closeWindow()
    }

    function activateWindow() {
        window.requestActivate()
        tryCompare(window, "active", true, 3000)
    }

    // The sign-in view on its welcome screen, in a window of its own.
    function welcome() {
        closeWindow()
        openWindow()
        const login = waitForLogin()
        activateWindow()
        return login
    }

    function openSignInScreen(buttonName) {
        const login = welcome()
        const button = findChild(login.loginStack.currentItem, buttonName)
        tryCompare(button, "enabled", true)
        mouseClick(button)
        tryCompare(login.loginStack, "busy", false)
        return login.loginStack.currentItem
    }

    function menu() {
        const screen = mainMenuAsGuest("Clavier")
        activateWindow()
        return screen
    }

    // A screen pushed from the main menu by one of its corner buttons.
    function fromMenu(buttonName) {
        const screen = menu()
        mouseClick(findChild(screen, buttonName))
        tryCompare(window.stackView, "busy", false)
        verify(currentScreen() !== screen, "a screen over the menu")
        return currentScreen()
    }

    function input(formField) {
        return formField.field.input
    }

    function press(key) {
        keyClick(key)
        waitForRendering(window.contentItem)
    }

    function test_keys_data() {
        return [
            // Tab order.
            { tag: "Tab: registration pseudo, e-mail, password",
              run: () => {
                  const s = openSignInScreen("registerButton")
                  input(s.pseudoField).forceActiveFocus()
                  press(Qt.Key_Tab)
                  verify(input(s.emailField).activeFocus, "the e-mail after the pseudonym")
                  press(Qt.Key_Tab)
                  verify(input(s.passwordField).activeFocus, "the password after the e-mail")
                  press(Qt.Key_Backtab)
                  verify(input(s.emailField).activeFocus, "Shift+Tab goes back")
              } },
            { tag: "Tab: sign-in e-mail, password, then the button",
              run: () => {
                  const s = openSignInScreen("signInButton")
                  input(s.emailField).forceActiveFocus()
                  press(Qt.Key_Tab)
                  verify(input(s.passwordField).activeFocus)
                  // Enter on the focused button clicks it.
                  const button = findChild(s, "signInButton")
                  button.forceActiveFocus()
                  press(Qt.Key_Return)
                  compare(findChild(s, "errorLine").text, "Tous les champs sont obligatoires")
              } },
            // Enter.
            { tag: "Enter: registration fields lead on, the last submits",
              run: () => {
                  const s = openSignInScreen("registerButton")
                  input(s.pseudoField).forceActiveFocus()
                  keyClick("Z")
                  press(Qt.Key_Return)
                  verify(input(s.emailField).activeFocus, "on to the e-mail")
                  press(Qt.Key_Return)
                  verify(input(s.passwordField).activeFocus, "on to the password")
                  press(Qt.Key_Return)
                  compare(findChild(s, "formError").text, "Tous les champs sont obligatoires")
                  // The line goes with the next edit.
                  keyClick("a")
                  compare(findChild(s, "formError").text, "")
              } },
            { tag: "Enter: registration code field checks the code",
              run: () => {
                  const s = openSignInScreen("registerButton")
                  s.showVerificationStep = true
                  input(s.codeField).forceActiveFocus()
                  for (const digit of "12345")
                      keyClick(digit)
                  press(Qt.Key_Return)
                  compare(findChild(s, "verificationError").text, "Veuillez entrer le code à 6 chiffres")
                  keyClick("6")
                  compare(findChild(s, "verificationError").text, "", "the line goes with the edit")
                  // Escape on the code panel goes back to the form.
                  press(Qt.Key_Escape)
                  compare(s.showVerificationStep, false)
                  compare(currentScreen().loginStack.currentItem, s, "still on the registration")
              } },
            { tag: "Enter: lobby code field submits",
              run: () => {
                  const screen = menu()
                  mouseClick(findChild(screen, "privateGameButton"))
                  tryCompare(window.stackView, "busy", false)
                  const lobbies = currentScreen()
                  mouseClick(findChild(lobbies, "joinButton"))
                  tryCompare(lobbies.joinPopup, "opened", true)
                  keyClick("a")
                  keyClick("b")
                  press(Qt.Key_Return)
                  compare(lobbies.joinPopup.errorVisible, true, "too short: said so")
                  // Escape closes the popup only, then leaves the screen.
                  press(Qt.Key_Escape)
                  tryCompare(lobbies.joinPopup, "visible", false)
                  compare(currentScreen(), lobbies)
                  press(Qt.Key_Escape)
                  tryCompare(window.stackView, "busy", false)
                  compare(currentScreen().objectName, "mainMenuScreen")
              } },
            // Escape.
            { tag: "Escape: sign-in screens go back to the welcome",
              run: () => {
                  for (const button of ["signInButton", "guestButton", "registerButton"]) {
                      const s = openSignInScreen(button)
                      const login = currentScreen()
                      press(Qt.Key_Escape)
                      tryCompare(login.loginStack, "busy", false)
                      compare(login.loginStack.currentItem.objectName, "welcomeScreen", button)
                  }
              } },
            { tag: "Escape: a popup over a screen closes, the screen stays",
              run: () => {
                  const s = openSignInScreen("guestButton")
                  const avatarButton = findChild(s, "avatarChoiceButton")
                  mouseClick(avatarButton)
                  tryCompare(avatarButton.popup, "opened", true)
                  press(Qt.Key_Escape)
                  tryCompare(avatarButton.popup, "visible", false)
                  compare(currentScreen().loginStack.currentItem, s, "still on the guest screen")
              } },
            { tag: "Escape: rules, settings and contact go back",
              run: () => {
                  for (const button of ["rulesButton", "settingsButton"]) {
                      fromMenu(button)
                      press(Qt.Key_Escape)
                      tryCompare(window.stackView, "busy", false)
                      compare(currentScreen().objectName, "mainMenuScreen", button)
                  }
                  const settings = fromMenu("settingsButton")
                  findChild(settings, "contactButton").clicked()  // below the fold
                  tryCompare(window.stackView, "busy", false)
                  verify(currentScreen() !== settings)
                  press(Qt.Key_Escape)
                  tryCompare(window.stackView, "busy", false)
                  compare(currentScreen(), settings, "contact goes back to the settings")
                  press(Qt.Key_Escape)
                  tryCompare(window.stackView, "busy", false)
                  compare(currentScreen().objectName, "mainMenuScreen")
              } },
            { tag: "Escape: the friend-removal question is a no",
              run: () => {
                  menu()
                  window.stackView.push(window.screenComponent("friendsViewComponent"))
                  tryCompare(window.stackView, "busy", false)
                  const friends = currentScreen()
                  friends.askRemoval("Marc")
                  compare(friends.removeConfirmation.visible, true)
                  verify(findChild(friends.removeConfirmation, "confirmNo").activeFocus, "opens on Non")
                  press(Qt.Key_Escape)
                  compare(friends.removeConfirmation.visible, false)
                  compare(currentScreen(), friends, "the question closes, the screen stays")
                  press(Qt.Key_Escape)
                  tryCompare(window.stackView, "busy", false)
                  compare(currentScreen().objectName, "mainMenuScreen")
              } },
            { tag: "Escape: the e-mail code step goes back to the form",
              run: () => {
                  const settings = fromMenu("settingsButton")
                  settings.showEmailVerificationStep = true
                  press(Qt.Key_Escape)
                  compare(settings.showEmailVerificationStep, false)
                  compare(currentScreen(), settings)
                  press(Qt.Key_Escape)
                  tryCompare(window.stackView, "busy", false)
                  compare(currentScreen().objectName, "mainMenuScreen")
              } }
        ]
    }

    function test_keys(data) {
        data.run()
    }
}
