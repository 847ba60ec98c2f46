// The statistics screens on the real window against our game server: an
// account plays a coinche and a belote training game through the table,
// then the statistics screen, the achievements screen and the statistics
// popup show what the server counted; a friend request goes from the popup
// to another account. Rates and tiers are also checked on replies and
// counts made up for the purpose, and a guest's way in is refused.
import QtQuick
import QtTest
import "qrc:/qml"

TableTestCase {
    id: tc
    name: "StatsViews"

    property var reference: null

    SignalSpy {
        id: peerSpy
    }

    SignalSpy {
        id: gameEndSpy
        signalName: "gameOver"
    }

    // Views made up for a case are shown here, without the window.
    Item {
        id: viewHost
        width: 1024
        height: 768
    }

    // The table's own pictures are the table tests' business: the games
    // played here take none.
    function shotStates() {
    }

    function initTestCase() {
        shotsTaken["clock"] = true
        shotsTaken["emoji"] = true
        verify(backend.startServer(), "game server started and reached")
        verify(backend.createAccount("Gaston", "gaston@exemple.fr", "motdepasse1"), "account Gaston")
    }

    function cleanup() {
        if (window && currentTable() && !findChild(currentTable(), "gameOverLoader").active) {
            table = currentTable()
            leaveGame()
        }
        peers.closeAll()
    }

    function cleanupTestCase() {
        peers.closeAll()
        closeWindow()
    }

    function shot(name) {
        const dir = backend.shotsDirectory()
        if (dir === "" || shotsTaken[name])
            return
        shotsTaken[name] = true
        waitForRendering(window.contentItem)
        waitForRendering(window.contentItem)
        grabImage(window.contentItem).save(dir + "/stats_" + window.width + "x" + window.height + "_" + name + ".png")
    }

    // The window signed in to Gaston's account (at the size a screenshot
    // run asks for), at the main menu.
    function gastonAtMenu() {
        if (window && currentScreen() && currentScreen().objectName === "mainMenuScreen"
                && window.accountType === "account")
            return currentScreen()
        closeWindow()
        verify(backend.startServer(true), "a new link to the server")
        peers.setAutoLogin("gaston@exemple.fr", "motdepasse1")
        openWindow(1024, 768)
        const size = backend.shotsWindowSize()
        if (size !== "") {
            window.minimumWidth = 0
            window.width = Number(size.split("x")[0])
            window.height = Number(size.split("x")[1])
        }
        const menu = waitForMainMenu()
        peers.setAutoLogin("", "")
        compare(window.accountType, "account")
        compare(window.getPlayerName(), "Gaston")
        return menu
    }

    // A whole training game played through the table by TableTestCase's
    // simple player, left through the end-of-game popup.
    function playTraining(mode) {
        const menu = gastonAtMenu()
        window.selectedMode = mode
        mouseClick(findChild(menu, "trainingButton"))
        tryVerify(() => currentTable() !== null, 20000, "the table is shown")
        table = currentTable()
        tryCompare(table, "hasModel", true)
        gameEndSpy.target = gameModel
        gameEndSpy.clear()
        coinched = false
        bidsMade = 0
        passesMade = 0
        cardsPlayed = 0
        const step = mode === 0 ? coincheStep : beloteBidOrPlay
        tryVerify(() => {
            if (gameEndSpy.count === 0)
                step()
            return gameEndSpy.count > 0
        }, 400000, "the game reaches its end")
        const myTeam = gameModel.myPosition % 2 === 0 ? 1 : 2
        const won = gameEndSpy.signalArguments[0][0] === myTeam
        const loader = findChild(table, "gameOverLoader")
        tryCompare(loader, "status", Loader.Ready, 10000)
        const button = findChild(loader.item, "returnToMenuButton")
        tryCompare(loader.item, "opacity", 1, 3000)
        mouseClick(button)
        waitForMainMenu()
        table = null
        return { won: won, coinched: coinched }
    }

    // The belote auction through its panel: pass the first turn, take
    // afterwards (the first suit offered in the second round). A click
    // the table did not take is made again at the next step.
    function beloteBidOrPlay() {
        const panel = findChild(currentScreen().gameView, "beloteAnnoncesPanel")
        if (!(panel && panel.visible && gameModel.biddingPlayer === gameModel.myPosition)) {
            playStep()
            return
        }
        const firstRound = gameModel.beloteBidRound === 1
        const button = !firstRound ? findChild(panel, "suitChoice" + panel.secondRoundSuits[0])
                     : passesMade === 0 ? findChild(panel, "beloteFirstPassButton")
                     : findChild(panel, "prendreButton")
        tryCompare(button, "enabled", true)
        const round = gameModel.beloteBidRound
        const sent = sentCount("makeBid")
        const errorsBefore = backend.fromServer("error").length
        mouseClick(button)
        if (!tryUntil(() => sentCount("makeBid") > sent, 3000)) {
            console.warn("belote panel: the click on", button.objectName, "sent nothing")
            return
        }
        // The bots' answers may all come at once: the turn can be back with
        // this player, in the next round, before the test looks.
        const taken = () => gameModel.biddingPlayer !== gameModel.myPosition || !gameModel.biddingPhase
                            || gameModel.beloteBidRound !== round
        // At the start of a game the panel can be offered before the server
        // opens the auction: a refused bid is made again at the next step.
        const refused = () => backend.fromServer("error").slice(errorsBefore)
                                  .some(e => e.message === "Ce n'est pas votre tour")
        tryUntil(() => taken() || refused(), 10000)
        if (!taken() && refused()) {
            console.warn("belote panel: the server refused the bid (not its turn yet)")
            tryUntil(taken, 500)
            return
        }
        if (!taken()) {
            const bids = backend.sent("makeBid")
            fail("the bid is not taken (round " + round + ", " + button.objectName + "): sent "
                 + JSON.stringify(bids[bids.length - 1]) + ", server errors "
                 + JSON.stringify(backend.fromServer("error").slice(-3)) + ", last actions "
                 + JSON.stringify(backend.fromServer("bidMade").slice(-3)))
        }
        if (firstRound && passesMade === 0)
            ++passesMade
        else
            ++bidsMade
    }

    // The first card allowed. The table tests check every click; here a
    // click the table did not take is made again at the next step.
    function playStep() {
        if (!myTurnToPlay())
            return
        const playable = southCards().find(c => c.isPlayable && c.canPlay)
        if (!playable)
            return
        const before = sentCount("playCard")
        const handSize = southCards().length
        clickCard(playable)
        if (!tryUntil(() => sentCount("playCard") > before, 3000)) {
            console.warn("table: the click on a playable card sent nothing")
            return
        }
        tryVerify(() => southCards().length < handSize || gameEndSpy.count > 0, 10000, "the server takes the card")
    }

    // True once the condition holds, false after the time given.
    function tryUntil(condition, timeout) {
        const end = Date.now() + timeout
        while (Date.now() < end) {
            if (condition())
                return true
            wait(50)
        }
        return condition()
    }

    // Bruno's account, made once; the client is left signed in to it.
    function brunoSignedIn() {
        const bruno = peers.open()
        verify(bruno)
        if (!peers.signIn(bruno, "bruno@exemple.fr", "motdepasse1"))
            verify(peers.createAccount(bruno, "Bruno", "bruno@exemple.fr", "motdepasse1", "avataaars9.svg"),
                   "account Bruno")
        return bruno
    }

    // What the server answers anyone who asks for this player's figures.
    function statsOf(pseudo) {
        const observer = peers.open()
        verify(observer)
        verify(peers.enterAsGuest(observer, "Observateur" + Math.floor(Math.random() * 100000)))
        let reply = null
        const read = message => {
            const parsed = JSON.parse(message)
            if (parsed.type === "statsData")
                reply = parsed
        }
        observer.messageReceived.connect(read)
        observer.requestStats(pseudo)
        tryVerify(() => reply !== null, 5000, "the server's figures for " + pseudo)
        peers.close(observer)
        return reply
    }

    function cardValue(view, section, label) {
        const s = findChild(view, "section_" + section)
        verify(s, "section " + section)
        const card = findChild(s, "statCard_" + label)
        verify(card, "card " + label + " in " + section)
        return card.value
    }

    function openStats(menu) {
        mouseClick(findChild(menu, "statsButton"))
        tryVerify(() => currentScreen().showAchievements !== undefined, 5000, "the statistics screen")
        tryCompare(window.stackView, "busy", false)
        return currentScreen()
    }

    function test_1_statistics_after_training_games() {
        const coincheGame = playTraining(0)
        const beloteGame = playTraining(1)
        reference = statsOf("Gaston")
        compare(reference.gamesPlayed, 1, "one coinche game counted")
        compare(reference.gamesWon, coincheGame.won ? 1 : 0)
        compare(reference.beloteGamesPlayed, 1, "one belote game counted")
        compare(reference.beloteGamesWon, beloteGame.won ? 1 : 0)
        if (coincheGame.coinched)
            verify(reference.coincheAttempts >= 1, "the coinche made on the table is counted")

        const menu = gastonAtMenu()
        const stats = openStats(menu)
        compare(stats.playerName, "Gaston")
        compare(findChild(stats, "statsPlayerName").text, "Gaston")
        tryCompare(stats, "gamesPlayed", 1, 5000, "the screen's own request answered")
        const r = reference
        compare(cardValue(stats, "VICTOIRES", "Parties jouées"), "1")
        compare(cardValue(stats, "VICTOIRES", "Victoires"), String(r.gamesWon))
        compare(cardValue(stats, "VICTOIRES", "Taux de victoire"), (r.winRatio * 100).toFixed(1) + "%")
        compare(cardValue(stats, "VICTOIRES", "Série de victoire"), String(r.maxWinStreak))
        compare(cardValue(stats, "COINCHES", "Tentatives"), String(r.coincheAttempts))
        compare(cardValue(stats, "COINCHES", "Réussies"), String(r.coincheSuccess))
        compare(cardValue(stats, "COINCHES SUBIES", "Subies"), String(r.annoncesCoinchees))
        compare(cardValue(stats, "CAPOTS", "Annoncés tentés"), String(r.capotAnnoncesTentes))
        compare(cardValue(stats, "GÉNÉRALES", "Tentatives"), String(r.generaleAttempts))
        shot("stats_coinche")

        mouseClick(findChild(findChild(stats, "statsModeSwitch"), "modeRight"))
        compare(stats.selectedMode, 1)
        compare(cardValue(stats, "VICTOIRES", "Parties jouées"), "1")
        compare(cardValue(stats, "VICTOIRES", "Victoires"), String(r.beloteGamesWon))
        compare(cardValue(stats, "VICTOIRES", "Taux de victoire"), r.beloteGamesWon > 0 ? "100.0%" : "0.0%")
        compare(cardValue(stats, "VICTOIRES", "Série de victoire"), String(r.beloteMaxWinStreak))
        compare(cardValue(stats, "CAPOTS", "Réalisés"), String(r.beloteCapots))
        verify(findChild(stats, "section_COINCHES") === null, "no coinche sections in belote")
        shot("stats_belote")

        // The achievements from the same figures.
        mouseClick(findChild(stats, "achievementsButton"))
        tryVerify(() => currentScreen().backToStats !== undefined, 5000, "the achievements screen")
        tryCompare(window.stackView, "busy", false)
        const achievements = currentScreen()
        compare(findChild(achievements, "achievementsTitle").text, "SUCCÈS")
        const counts = { gamesWon: r.gamesWon, capotAnnoncesRealises: r.capotAnnoncesRealises,
                         coincheSuccess: r.coincheSuccess, annoncesCoincheesgagnees: r.annoncesCoincheesgagnees,
                         surcoincheSuccess: r.surcoincheSuccess, beloteGamesWon: r.beloteGamesWon }
        for (const a of BannerCatalogue.achievements) {
            const cell = findChild(achievements, "achievement_" + a.id)
            verify(cell, a.id)
            compare(cell.value, counts[a.counter], a.id)
            compare(findChild(cell, "achievementLabel").text, a.label.toUpperCase())
            const bronze = findChild(cell, "tier_bronze")
            const earned = counts[a.counter] >= a.thresholds[0]
            compare(findChild(bronze, "progressCaption").text,
                    earned ? "✓  " + a.thresholds[0] + " / " + a.thresholds[0]
                           : counts[a.counter] + " / " + a.thresholds[0])
            const fill = findChild(bronze, "progressFill")
            tryVerify(() => Math.abs(fill.width - fill.parent.width * Math.min(1, counts[a.counter] / a.thresholds[0])) < 0.5,
                      2000, "the bar of " + a.id)
        }
        shot("achievements")
        if (backend.shotsDirectory() !== "") {
            // Two lost games earn nothing: for the picture of a screen with
            // progress, the same screen with counts made up for it.
            window.stackView.push("qrc:/qml/BannerAchievementView.qml", { gamesWon: 120, capotAnnoncesRealises: 3,
                                  coincheSuccess: 12, annoncesCoincheesgagnees: 1, surcoincheSuccess: 7,
                                  beloteGamesWon: 40 })
            tryCompare(window.stackView, "busy", false)
            shot("achievements_made_up_counts")
            window.stackView.pop()
            tryCompare(window.stackView, "busy", false)
        }
        mouseClick(findChild(achievements, "achievementsBackButton"))
        tryVerify(() => currentScreen() === stats, 5000)

        // A reply for another player while the screen is open replaces its
        // figures.
        brunoSignedIn()
        mouseClick(findChild(findChild(stats, "statsModeSwitch"), "modeLeft"))
        networkManager.requestStats("Bruno")
        tryCompare(stats, "gamesPlayed", 0, 5000)
        compare(cardValue(stats, "VICTOIRES", "Parties jouées"), "0")
        compare(cardValue(stats, "VICTOIRES", "Taux de victoire"), "0.0%")
        // The button ends the scrolling column: scrolled to, as a player does.
        const flickable = stats.flickable
        flickable.contentY = Math.max(0, flickable.contentHeight - flickable.height)
        const home = findChild(stats, "backToMenuButton")
        const homeCentre = home.mapToItem(flickable, home.width / 2, home.height / 2)
        verify(homeCentre.y > 0 && homeCentre.y < flickable.height, "the button in sight")
        mouseClick(home)
        waitForMainMenu()
    }

    // The popup over the window: Gaston's figures as the server counts
    // them, then Bruno's, with a friend request Bruno receives.
    function test_2_popup_and_friend_request() {
        const menu = gastonAtMenu()
        const bruno = brunoSignedIn()
        const component = Qt.createComponent("qrc:/qml/PlayerStatsPopup.qml")
        compare(component.status, Component.Ready, component.errorString())
        const popup = component.createObject(window.contentItem)
        popup.closePopup.connect(() => { popup.visible = false })
        popup.addFriend.connect(name => networkManager.sendFriendRequest(name))

        const r = reference || statsOf("Gaston")
        popup.loadPlayerStats("Gaston")
        popup.visible = true
        tryCompare(popup, "gamesPlayed", r.gamesPlayed, 5000)
        compare(findChild(popup, "statsTitle").text, "Statistiques de Gaston")
        compare(popup.winRate, Math.round(r.winRatio * 100))
        compare(popup.beloteGamesPlayed, r.beloteGamesPlayed)
        shot("popup_own")

        peerSpy.target = bruno
        peerSpy.signalName = "friendRequestReceived"
        peerSpy.clear()
        popup.loadPlayerStats("Bruno")
        tryCompare(popup, "gamesPlayed", 0, 5000)
        compare(findChild(popup, "statsTitle").text, "Statistiques de Bruno")
        const button = findChild(popup, "friendButton")
        compare(button.text, "Demander en ami")
        compare(button.enabled, true)
        shot("popup_other")
        mouseClick(button)
        compare(popup.visible, false, "the popup closes")
        tryCompare(peerSpy, "count", 1, 5000)
        compare(peerSpy.signalArguments[0][0], "Gaston")
        bruno.acceptFriendRequest("Gaston")
        peerSpy.signalName = "friendsListReceived"
        tryVerify(() => {
            peerSpy.clear()
            bruno.getFriendsList()
            peerSpy.wait(5000)
            return peerSpy.signalArguments[0][0].some(f => f.pseudo === "Gaston")
        }, 10000, "the server has them as friends")
        // Once friends, the button says so and does nothing.
        popup.loadPlayerStats("Bruno")
        tryCompare(popup, "isFriend", true, 5000)
        popup.visible = true
        compare(button.text, "Déjà ami")
        compare(button.enabled, false)
        popup.destroy()
    }

    // Rates on both views, from replies made up for the purpose (the server
    // cannot be made to count three coinches on demand).
    function test_3_rates_data() {
        return [
            { tag: "one coinche of three", reply: { coincheAttempts: 3, coincheSuccess: 1 }, screen: "33.3%", popup: "33 %" },
            { tag: "no coinche", reply: { coincheAttempts: 0, coincheSuccess: 0 }, screen: "0%", popup: "0 %" },
            { tag: "two of two", reply: { coincheAttempts: 2, coincheSuccess: 2 }, screen: "100.0%", popup: "100 %" }
        ]
    }

    function test_3_rates(data) {
        const stats = Qt.createComponent("qrc:/qml/StatsView.qml").createObject(viewHost, { width: 1024, height: 768 })
        const popup = Qt.createComponent("qrc:/qml/PlayerStatsPopup.qml").createObject(viewHost, { width: 1024, height: 768 })
        const reply = Object.assign({ type: "statsData", gamesPlayed: 4, gamesWon: 1, winRatio: 0.25,
                                      capotAnnoncesTentes: 2, capotAnnoncesRealises: 1 }, data.reply)
        networkManager.messageReceived(JSON.stringify(reply))
        compare(cardValue(stats, "COINCHES", "Taux"), data.screen)
        compare(cardValue(stats, "VICTOIRES", "Taux de victoire"), "25.0%")
        compare(cardValue(stats, "CAPOTS", "Réalisés"), "0", "a missing key reads 0")
        compare(cardValue(stats, "CAPOTS", "Taux annoncés"), "50.0%")
        const coinches = popup.coincheSections[1].items
        compare(coinches[2][1], data.popup)
        compare(popup.coincheSections[0].items[2][1], "25 %")
        // A message that is not JSON changes nothing.
        networkManager.messageReceived("pas du JSON")
        compare(cardValue(stats, "COINCHES", "Taux"), data.screen)
        compare(popup.coincheSections[1].items[2][1], data.popup)
        stats.destroy()
        popup.destroy()
    }

    function test_4_tiers_data() {
        return [
            { tag: "seven surcoinches", counts: { surcoincheSuccess: 7 }, id: "surcoinche_success",
              captions: ["✓  2 / 2", "✓  5 / 5", "7 / 10"], earned: [true, true, false], fills: [1, 1, 0.7] },
            { tag: "six hundred wins", counts: { gamesWon: 600 }, id: "games_won",
              captions: ["✓  100 / 100", "✓  250 / 250", "✓  500 / 500"], earned: [true, true, true], fills: [1, 1, 1] },
            { tag: "nothing yet", counts: {}, id: "coinche_success",
              captions: ["0 / 5", "0 / 10", "0 / 25"], earned: [false, false, false], fills: [0, 0, 0] }
        ]
    }

    function test_4_tiers(data) {
        const view = Qt.createComponent("qrc:/qml/BannerAchievementView.qml").createObject(viewHost,
                Object.assign({ width: viewHost.width, height: viewHost.height }, data.counts))
        const cell = findChild(view, "achievement_" + data.id)
        const tiers = ["bronze", "silver", "gold"]
        for (let i = 0; i < 3; ++i) {
            const tier = findChild(cell, "tier_" + tiers[i])
            compare(findChild(tier, "progressCaption").text, data.captions[i], tiers[i])
            compare(findChild(tier, "tierBanner").opacity, data.earned[i] ? 1 : 0.35, tiers[i])
            const fill = findChild(tier, "progressFill")
            tryVerify(() => Math.abs(fill.width - fill.parent.width * data.fills[i]) < 0.5, 2000, tiers[i] + " bar")
            verify(Qt.colorEqual(fill.color, data.earned[i] ? BannerCatalogue.entry(data.id, tiers[i]).midColor : "#666666"),
                   tiers[i] + " bar colour")
        }
        view.destroy()
    }

    // A guest has no statistics: the button says why and opens nothing.
    function test_5_guest() {
        closeWindow()
        verify(backend.startServer(true), "a new link to the server")
        const menu = mainMenuAsGuest("Gilles")
        const button = findChild(menu, "statsButton")
        compare(button.enabled, false)
        const asked = backend.sent("getStats").length
        mouseClick(button)
        const message = findChild(menu, "guestMessageBox")
        tryCompare(message, "visible", true)
        compare(message.text, "Vous devez avoir un compte pour voir vos statistiques")
        compare(window.stackView.depth, 1, "no statistics screen")
        compare(backend.sent("getStats").length, asked, "nothing asked of the server")
    }
}
