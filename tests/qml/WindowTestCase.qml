// Opens the application window as the program does and walks its screens.
import QtQuick
import QtTest

TestCase {
    id: tc

    property var window: null
    // Guarded: null again once the closed window is really destroyed.
    property QtObject closingWindow: null

    function openWindow(width, height) {
        const component = Qt.createComponent("qrc:/qml/MainMenu.qml")
        compare(component.status, Component.Ready, component.errorString())
        window = component.createObject(null, { width: width || 1024, height: height || 768 })
        verify(window)
        tryCompare(window, "visible", true)
        return window
    }

    function closeWindow() {
        if (window) {
            closingWindow = window
            window.close()
            window.destroy()
            window = null
            tryCompare(tc, "closingWindow", null, 5000, "the closed window destroyed")
        }
    }

    function currentScreen() {
        return window.stackView.currentItem
    }

    // The splash leads to the sign-in view at 3.5 s.
    function waitForLogin() {
        tryVerify(() => currentScreen() && currentScreen().loginStack !== undefined, 6000, "sign-in view after the splash")
        tryCompare(window.stackView, "busy", false)
        tryCompare(currentScreen().loginStack, "busy", false)
        return currentScreen()
    }

    // The window at the main menu, entered as a guest named playerName: the
    // open window is kept if it is already there, else a new one is opened.
    function mainMenuAsGuest(playerName) {
        const name = playerName || "Gaston"
        if (window && currentScreen() && currentScreen().objectName === "mainMenuScreen"
                && window.accountType === "guest" && window.loggedInPlayerName === name) {
            tryCompare(window.stackView, "busy", false)
            return currentScreen()
        }
        closeWindow()
        openWindow()
        return enterAsGuest(name)
    }

    // From the sign-in view's welcome screen to the main menu as a guest.
    function enterAsGuest(playerName) {
        const login = waitForLogin()
        const welcome = login.loginStack.currentItem
        const guestButton = findChild(welcome, "guestButton")
        tryCompare(guestButton, "enabled", true)
        mouseClick(guestButton)
        tryCompare(login.loginStack, "busy", false)
        const guest = login.loginStack.currentItem
        guest.nameField.text = playerName
        mouseClick(findChild(guest, "continueButton"))
        return waitForMainMenu()
    }

    function waitForMainMenu() {
        tryVerify(() => currentScreen() && currentScreen().objectName === "mainMenuScreen", 6000, "main menu")
        tryCompare(window.stackView, "busy", false)
        return currentScreen()
    }
}
