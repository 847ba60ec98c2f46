// Start-up with stored credentials, and the main menu of a signed-in player,
// against our game server with an account made for the run. A scripted peer
// stands in for the server only for answers it cannot be made to give.
import QtQuick
import QtTest

WindowTestCase {
    name: "Account"
    when: windowShown

    AnimationClock {
        id: clock
    }

    SignalSpy {
        id: loginSpy
        target: networkManager
        signalName: "loginSuccess"
    }

    SignalSpy {
        id: failureSpy
        target: networkManager
        signalName: "loginFailed"
    }

    function initTestCase() {
        verify(backend.startServer(), "game server started and reached")
        verify(backend.createAccount("Zoe", "zoe@exemple.fr", "motdepasse1"), "account Zoe")
    }

    // Every case runs on the server unless it moves to the peer first.
    // Each starts signed out: an identity left by the case before would be
    // registered again on the server's link (and, refused as the peer's,
    // signed in afresh) while the case makes its own sign-in.
    function init() {
        networkManager.clearCredentials()
        verify(backend.startServer(), "game server reached")
        loginSpy.clear()
        failureSpy.clear()
    }

    function cleanup() {
        closeWindow()
    }

    function usePeer() {
        verify(backend.startPeer(), "scripted peer reached")
    }

    function signInAutomatically(password) {
        networkManager.saveCredentials("zoe@exemple.fr", password || "motdepasse1")
        tryCompare(networkManager, "hasStoredCredentials", true)
        const before = backend.sent("loginAccount").length
        clock.restart()
        openWindow()
        tryVerify(() => backend.sent("loginAccount").length === before + 1, 3000, "automatic sign-in sent")
        const login = backend.sent("loginAccount")[before]
        compare(login.email, "zoe@exemple.fr")
        compare(login.password, password || "motdepasse1")
        return before
    }

    function test_automatic_sign_in() {
        signInAutomatically()
        tryCompare(loginSpy, "count", 1, 3000)
        compare(loginSpy.signalArguments[0][0], "Zoe")
        verify(currentScreen().objectName !== "mainMenuScreen", "not at once")
        // The answer comes at once, the main menu only at the 3.5 s mark
        // (read on the clock of the views' timers, started just before the
        // window, so that it reads no less than the splash's own time).
        let menuAt = -1
        const noteMenu = () => {
            if (menuAt < 0 && currentScreen() && currentScreen().objectName === "mainMenuScreen")
                menuAt = clock.elapsed
        }
        window.stackView.currentItemChanged.connect(noteMenu)
        const menu = waitForMainMenu()
        window.stackView.currentItemChanged.disconnect(noteMenu)
        verify(menuAt >= 3450, "the decision waits for the 3.5 s mark, came at " + menuAt)
        compare(window.accountType, "account")
        compare(window.loggedInPlayerName, "Zoe")
        compare(findChild(menu, "playerName").text, "Zoe")
        compare(findChild(menu, "friendsButton").enabled, true)
        compare(findChild(menu, "statsButton").enabled, true)
        compare(networkManager.hasStoredCredentials, true, "kept for the next start")
    }

    // Refused by the server: the stored credentials are forgotten. The
    // client's own "no connection" text keeps them; the server never sends
    // it, so the peer plays it.
    function test_automatic_sign_in_failure_data() {
        return [
            { tag: "refused by the server", password: "ancien999", peer: false,
              error: "Email ou mot de passe incorrect", kept: false },
            { tag: "no connection", peer: true,
              error: "Connexion au serveur perdue. Veuillez réessayer.", kept: true }
        ]
    }

    function test_automatic_sign_in_failure(data) {
        if (data.peer)
            usePeer()
        signInAutomatically(data.password)
        if (data.peer)
            verify(backend.reply({ type: "loginAccountFailed", error: data.error }))
        tryCompare(failureSpy, "count", 1, 3000)
        compare(failureSpy.signalArguments[0][0], data.error)
        tryCompare(networkManager, "hasStoredCredentials", data.kept)
        const login = waitForLogin()
        compare(login.loginStack.currentItem.objectName, "welcomeScreen")
        compare(loginSpy.count, 0)
        networkManager.clearCredentials()
    }

    // The server answers at once: a late answer is the peer's.
    function test_late_answer_does_not_move_the_sign_in_screen() {
        usePeer()
        signInAutomatically()
        const login = waitForLogin()
        verify(backend.reply({ type: "loginAccountSuccess", playerName: "Zoe", avatar: "avataaars4.svg" }))
        // The answer has been handled once the client signalled it; the
        // window would have started moving by then.
        tryCompare(loginSpy, "count", 1)
        compare(window.stackView.busy, false, "no transition started")
        compare(currentScreen(), login)
        networkManager.clearCredentials()
    }

    function openMenu(onPeer) {
        signInAutomatically()
        if (onPeer)
            verify(backend.reply({ type: "loginAccountSuccess", playerName: "Zoe", avatar: "avataaars4.svg" }))
        return waitForMainMenu()
    }

    // A fresh account: the server's counters are all zero and every tier is
    // locked, whatever the selector showed before the answer.
    function test_banner_tiers_of_a_fresh_account() {
        const menu = openMenu(false)
        const selector = menu.avatarSelector
        const counters = ["gamesWon", "capotAnnoncesRealises", "coincheSuccess",
                          "annoncesCoincheesgagnees", "surcoincheSuccess", "beloteGamesWon"]
        for (const counter of counters)
            selector[counter] = 1000

        const stats = backend.sent("getStats").length
        mouseClick(findChild(menu, "avatarTile"))
        tryCompare(menu.avatarPopup, "opened", true)
        tryVerify(() => backend.sent("getStats").length === stats + 1, 2000, "statistics asked on opening")
        compare(backend.sent("getStats")[stats].pseudo, "Zoe")
        tryVerify(() => counters.every(counter => selector[counter] === 0), 5000, "the server's zero counters")

        // The avatar is sent at once.
        const avatars = backend.sent("updateAvatar").length
        tryVerify(() => findChild(selector, "avatarCell_avataaars2.svg") !== null, 2000)
        waitForRendering(selector)
        mouseClick(findChild(selector, "avatarCell_avataaars2.svg"))
        tryVerify(() => backend.sent("updateAvatar").length === avatars + 1, 2000, "sent at once")
        compare(backend.sent("updateAvatar")[avatars].avatar, "avataaars2.svg")
        compare(networkManager.playerAvatar, "avataaars2.svg")
        compare(menu.avatarPopup.opened, true)

        const bannerButton = findChild(selector, "bannerButton")
        compare(bannerButton.visible, true)
        mouseClick(bannerButton)
        verify(findChild(selector, "bannerList").visible)
        const achievements = ["games_won", "capot_annonces_realises", "coinche_success",
                              "annonces_coinchees_gagnees", "surcoinche_success", "belote_games_won"]
        for (const achievement of achievements) {
            for (const tier of ["bronze", "silver", "gold"]) {
                const id = achievement + "|" + tier
                const item = findChild(selector, "bannerRow_" + id)
                verify(item, id)
                compare(item.unlocked, false, id)
                compare(findChild(item, "lock").visible, true, id)
            }
        }

        const banners = backend.sent("updateBanner").length
        mouseClick(findChild(selector, "bannerRow_games_won|bronze"))
        compare(backend.sent("updateBanner").length, banners, "a locked tier ignores clicks")
        compare(networkManager.playerBanner, "")
        compare(findChild(menu, "playerBanner").visible, false)

        menu.avatarPopup.close()
        tryCompare(menu.avatarPopup, "visible", false)
    }

    // Unlocked tiers need statistics no fresh account has: the peer plays
    // 250 games won.
    function test_avatar_popup_and_banners() {
        usePeer()
        const menu = openMenu(true)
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
        const list = findChild(selector, "bannerList")
        verify(list.visible)
        // The list dims the whole inside of the popup, the strip left under
        // the selector for the banner button included.
        const popup = menu.avatarPopup
        const listInPopup = list.mapToItem(popup.background, 0, 0, list.width, list.height)
        const border = popup.background.border.width
        verify(listInPopup.y <= border + 0.5 && listInPopup.x <= border + 0.5,
               "from the popup's top left border: " + listInPopup)
        verify(listInPopup.y + listInPopup.height >= popup.background.height - border - 0.5,
               "down to the popup's bottom border: " + listInPopup + " in " + popup.background.height)
        verify(listInPopup.x + listInPopup.width >= popup.background.width - border - 0.5,
               "to the popup's right border: " + listInPopup)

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

    // What the buttons send and push. On the server a training game would
    // start and a public search would wait in its queue, moving the window
    // on (the guest tests play that way); the peer leaves the menu in place.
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
        usePeer()
        const menu = openMenu(true)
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

    function shot(name) {
        const dir = backend.shotsDirectory()
        if (dir === "")
            return
        waitForRendering(window.contentItem)
        grabImage(window.contentItem).save(dir + "/account_" + name + ".png")
    }

    // An operator restarts the server under a signed-in player: the status
    // says the link is being reopened, and the client comes back signed in
    // (its own identity given back, or a fresh sign-in from the stored
    // credentials when the server no longer knows it) to a menu that works:
    // the queue takes the player and counts afresh.
    function test_server_restart_under_the_menu() {
        const menu = openMenu(false)
        const status = findChild(menu, "connectionStatus")
        const statusText = findChild(status, "statusText")
        tryCompare(networkManager, "linkAlive", true)
        compare(statusText.text, "Connecté")
        const logins = loginSpy.count
        const registered = backend.fromServer("registered").length
        const queued = backend.fromServer("matchmakingStatus").length
        verify(backend.restartServer(), "server restarted")
        tryCompare(networkManager, "linkAlive", false, 5000)
        compare(networkManager.connected, true, "connected keeps its meaning")
        compare(statusText.text, "Reconnexion au serveur...")
        compare(findChild(menu, "playOnlineButton").enabled, false, "no play on a dead link")
        shot("menu_reconnecting")
        tryVerify(() => networkManager.linkAlive && networkManager.playerPseudo === "Zoe"
                  && (loginSpy.count > logins || backend.fromServer("registered").length > registered),
                  20000, "signed in again")
        compare(currentScreen(), menu, "still on the menu")
        compare(statusText.text, "Connecté")
        tryCompare(findChild(menu, "playOnlineButton"), "enabled", true)
        mouseClick(findChild(menu, "playOnlineButton"))
        tryVerify(() => backend.fromServer("matchmakingStatus").length > queued, 5000, "the queue answers")
        const answer = backend.fromServer("matchmakingStatus").slice(-1)[0]
        compare(answer.playersInQueue, 1, "the player alone in a fresh queue")
        tryCompare(networkManager, "playersInQueue", 1)
        networkManager.leaveMatchmaking()
    }
}
