// Opens the application window as the program does and walks its screens.
import QtQuick
import QtTest

TestCase {
    id: tc

    property var window: null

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
            window.close()
            window.destroy()
            window = null
            wait(50)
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

    function waitForMainMenu() {
        tryVerify(() => currentScreen() && currentScreen().objectName === "mainMenuScreen", 6000, "main menu")
        tryCompare(window.stackView, "busy", false)
        return currentScreen()
    }
}
