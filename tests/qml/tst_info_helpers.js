// Steps shared by the friends, settings and information view tests; each
// takes the running WindowTestCase.
.pragma library

// Opens a fresh window and signs in through the sign-in screen, as a player
// does; returns the main menu.
function signIn(tc, email, password, width, height) {
    tc.closeWindow()
    tc.openWindow(width || 1024, height || 768)
    const login = tc.waitForLogin()
    const open = tc.findChild(login.loginStack.currentItem, "signInButton")
    tc.tryCompare(open, "enabled", true)
    tc.mouseClick(open)
    tc.tryCompare(login.loginStack, "busy", false)
    const form = login.loginStack.currentItem
    form.emailField.text = email
    form.passwordField.text = password
    tc.findChild(form, "signInButton").clicked()
    return tc.waitForMainMenu()
}

// From the main menu, the screen behind one of its corner buttons.
function openFromMenu(tc, buttonName) {
    const menu = tc.waitForMainMenu()
    const button = tc.findChild(menu, buttonName)
    tc.tryCompare(button, "enabled", true)
    tc.mouseClick(button)
    tc.tryCompare(tc.window.stackView, "busy", false)
    return tc.currentScreen()
}

// Key events go to the window that has the focus: the application's window,
// once it is active (not the test's own).
function activate(tc) {
    tc.window.requestActivate()
    tc.tryCompare(tc.window, "active", true, 5000, "the application window active")
}

// Scrolls a flickable so that the item is in sight, then clicks it.
function reveal(tc, flick, item) {
    const top = item.mapToItem(flick.contentItem, 0, 0).y
    if (top < flick.contentY || top + item.height > flick.contentY + flick.height) {
        const furthest = Math.max(0, flick.contentHeight - flick.height)
        flick.contentY = Math.max(0, Math.min(top + item.height / 2 - flick.height / 2, furthest))
        tc.waitForRendering(flick)
    }
}

function click(tc, flick, item) {
    tc.verify(item)
    reveal(tc, flick, item)
    tc.mouseClick(item)
}
