// Start-up with stored credentials, and the main menu of a signed-in player,
// with a scripted peer in place of the account server.
import QtQuick
import QtTest

WindowTestCase {
    name: "Account"
    when: windowShown

    function initTestCase() {
        verify(backend.startPeer(), "scripted peer reachable")
    }

    function cleanup() {
        closeWindow()
    }

    function signInAutomatically() {
        networkManager.saveCredentials("zoe@exemple.fr", "motdepasse1")
        if (!networkManager.hasStoredCredentials)
            skip("no credential store on this run")
        const before = backend.sent("loginAccount").length
        openWindow()
        tryVerify(() => backend.sent("loginAccount").length === before + 1, 3000, "automatic sign-in sent")
        const login = backend.sent("loginAccount")[before]
        compare(login.email, "zoe@exemple.fr")
        compare(login.password, "motdepasse1")
        return before
    }

    function test_automatic_sign_in() {
        signInAutomatically()
        verify(backend.reply({ type: "loginAccountSuccess", playerName: "Zoe", avatar: "avataaars4.svg" }))
        wait(1000)
        verify(currentScreen().objectName !== "mainMenuScreen", "the decision waits for the 3.5 s mark")
        const menu = waitForMainMenu()
        compare(window.accountType, "account")
        compare(window.loggedInPlayerName, "Zoe")
        compare(findChild(menu, "playerName").text, "Zoe")
        compare(findChild(menu, "friendsButton").enabled, true)
        compare(findChild(menu, "statsButton").enabled, true)
    }

    function test_automatic_sign_in_failure_data() {
        return [
            { tag: "refused by the server", error: "Email ou mot de passe incorrect", kept: false },
            { tag: "no connection", error: "Connexion au serveur perdue. Veuillez réessayer.", kept: true }
        ]
    }

    function test_automatic_sign_in_failure(data) {
        signInAutomatically()
        verify(backend.reply({ type: "loginAccountFailed", error: data.error }))
        compare(networkManager.hasStoredCredentials, data.kept)
        waitForLogin()
        networkManager.clearCredentials()
    }

    function test_late_answer_does_not_move_the_sign_in_screen() {
        signInAutomatically()
        const login = waitForLogin()
        verify(backend.reply({ type: "loginAccountSuccess", playerName: "Zoe", avatar: "avataaars4.svg" }))
        wait(300)
        compare(currentScreen(), login)
        networkManager.clearCredentials()
    }

    function openMenu() {
        signInAutomatically()
        verify(backend.reply({ type: "loginAccountSuccess", playerName: "Zoe", avatar: "avataaars4.svg" }))
        return waitForMainMenu()
    }

    function test_avatar_popup_and_banners() {
        const menu = openMenu()
        const stats = backend.sent("getStats").length
        mouseClick(findChild(menu, "avatarTile"))
        tryCompare(menu.avatarPopup, "opened", true)
        tryVerify(() => backend.sent("getStats").length === stats + 1, 2000, "statistics asked on opening")
        compare(backend.sent("getStats")[stats].pseudo, "Zoe")

        const avatars = backend.sent("updateAvatar").length
        mouseClick(findChild(menu.avatarSelector, "avatarCell_avataaars2.svg"))
        tryVerify(() => backend.sent("updateAvatar").length === avatars + 1, 2000, "sent at once")
        compare(backend.sent("updateAvatar")[avatars].avatar, "avataaars2.svg")
        compare(menu.avatarPopup.opened, true)

        // 250 games won, nothing else (missing counters read as 0).
        verify(backend.reply({ type: "statsData", gamesWon: 250 }))
        const selector = menu.avatarSelector
        compare(selector.gamesWon, 250)
        compare(selector.coincheSuccess, 0)
        const bannerButton = findChild(selector, "bannerButton")
        compare(bannerButton.visible, true)
        mouseClick(bannerButton)
        verify(findChild(selector, "bannerList").visible)

        const rows = [
            { id: "games_won|bronze", unlocked: true },
            { id: "games_won|silver", unlocked: true },
            { id: "games_won|gold", unlocked: false },
            { id: "coinche_success|bronze", unlocked: false },
            { id: "surcoinche_success|bronze", unlocked: false }
        ]
        for (const row of rows) {
            const item = findChild(selector, "bannerRow_" + row.id)
            verify(item, row.id)
            compare(item.unlocked, row.unlocked, row.id)
            compare(findChild(item, "lock").visible, !row.unlocked, row.id)
        }

        const banners = backend.sent("updateBanner").length
        const gold = findChild(selector, "bannerRow_games_won|gold")
        mouseClick(gold)
        compare(backend.sent("updateBanner").length, banners, "a locked tier ignores clicks")
        const silver = findChild(selector, "bannerRow_games_won|silver")
        mouseClick(silver)
        tryVerify(() => backend.sent("updateBanner").length === banners + 1)
        compare(backend.sent("updateBanner")[banners].banner, "games_won|silver")
        compare(networkManager.playerBanner, "games_won|silver")
        const shown = findChild(menu, "playerBanner")
        compare(shown.visible, true)
        compare(shown.bannerText, "Vainqueur")

        mouseClick(findChild(selector, "noBannerRow"))
        tryVerify(() => backend.sent("updateBanner").length === banners + 2)
        compare(backend.sent("updateBanner")[banners + 1].banner, "")
        compare(shown.visible, false)

        menu.avatarPopup.close()
        tryCompare(menu.avatarPopup, "visible", false)
        compare(findChild(selector, "bannerList").visible, false, "the list closes with the popup")
    }

    function test_play_buttons_data() {
        return [
            { tag: "online coinche", button: "playOnlineButton", mode: 0, gameMode: "coinche",
              pushed: true, training: false },
            { tag: "online belote", button: "playOnlineButton", mode: 1, gameMode: "belote",
              pushed: true, training: false },
            { tag: "training belote", button: "trainingButton", mode: 1, gameMode: "belote",
              pushed: false, training: true },
            { tag: "private keeps the mode", button: "privateGameButton", mode: 1, gameMode: "coinche",
              pushed: true, training: false }
        ]
    }

    function test_play_buttons(data) {
        const menu = openMenu()
        networkManager.gameMode = "coinche"
        window.selectedMode = data.mode
        const registers = backend.sent("register").length
        const trainings = backend.sent("joinTraining").length
        mouseClick(findChild(menu, data.button))
        compare(networkManager.gameMode, data.gameMode)
        tryVerify(() => backend.sent("register").length === registers + 1)
        compare(backend.sent("register")[registers].playerName, "Zoe")
        tryCompare(window.stackView, "busy", false)
        compare(window.stackView.depth, data.pushed ? 2 : 1)
        compare(backend.sent("joinTraining").length, trainings + (data.training ? 1 : 0))
        window.selectedMode = 0
    }
}
