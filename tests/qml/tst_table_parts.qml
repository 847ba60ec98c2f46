// The game table's parts on their own, without a game: the bid plates, the coinche panel's pages, the belote suit order, the trick's
// new-card rule, the card drawing and the popups' inputs.
import QtQuick
import QtTest

// A TestCase is not drawn: the parts are made on a visible stage beside it.
Item {
    id: stage
    width: 1280
    height: 720

TestCase {
    id: tc
    name: "TableParts"
    when: windowShown

    function make(url, properties) {
        const component = Qt.createComponent(url)
        compare(component.status, Component.Ready, component.errorString())
        const item = createTemporaryObject(component, stage, properties || {})
        verify(item, url)
        return item
    }

    function test_bid_plate_data() {
        return [
            { tag: "no bid", text: "", symbol: "", coincher: false, bidding: true,
              shown: false, label: "", glyph: false, picture: false, size: 0.22 },
            { tag: "80 in hearts", text: "80", symbol: "qrc:/resources/icons/heart.svg", coincher: false, bidding: true,
              shown: true, label: "80", glyph: false, picture: true, size: 0.22 },
            { tag: "tout atout glyph", text: "120", symbol: "TA", coincher: false, bidding: false,
              shown: true, label: "120", glyph: true, picture: false, size: 0.22 },
            { tag: "pass during the auction", text: "Passe", symbol: "", coincher: false, bidding: true,
              shown: true, label: "Passe", glyph: false, picture: false, size: 0.22 },
            { tag: "pass after the auction", text: "Passe", symbol: "", coincher: false, bidding: false,
              shown: false, label: "Passe", glyph: false, picture: false, size: 0.22 },
            { tag: "generale shortened", text: "Generale", symbol: "♠", coincher: false, bidding: false,
              shown: true, label: "Géné.", glyph: true, picture: false, size: 0.17 },
            { tag: "capot", text: "Capot", symbol: "SA", coincher: false, bidding: true,
              shown: true, label: "Capot", glyph: true, picture: false, size: 0.17 },
            { tag: "coincher after the auction", text: "Coinche", symbol: "", coincher: true, bidding: false,
              shown: true, label: "Coinche", glyph: false, picture: false, size: 0.17 },
            { tag: "coincher hides the symbol", text: "90", symbol: "TA", coincher: true, bidding: true,
              shown: true, label: "Coinche", glyph: false, picture: false, size: 0.17 }
        ]
    }

    function test_bid_plate(data) {
        const plate = make("qrc:/qml/BidPlate.qml", {
            width: 154, height: 54, bidText: data.text, suitSymbol: data.symbol,
            isCoincher: data.coincher, biddingPhase: data.bidding
        })
        compare(plate.shown, data.shown)
        tryCompare(plate, "opacity", data.shown ? 1 : 0, 1000)
        compare(findChild(plate, "bidLabel").text, data.label)
        compare(findChild(plate, "bidSymbolGlyph").visible, data.glyph)
        compare(findChild(plate, "bidSymbolPicture").visible, data.picture)
        fuzzyCompare(findChild(plate, "bidLabel").font.pixelSize, Math.round(154 * data.size), 1)
    }

    function test_bid_plate_border() {
        const plate = make("qrc:/qml/BidPlate.qml", { width: 154, height: 54, bidText: "80", isLastBidder: true })
        compare(plate.border.width, 2)
        compare(plate.border.color, Qt.color("cyan"))
        plate.isLastBidder = false
        compare(plate.border.width, 1)
    }

    function bidButtonTexts(panel) {
        const texts = []
        for (let i = 0; i < 3; ++i) {
            const b = findChild(panel, "bidButton" + i)
            texts.push(b.visible ? b.text : null)
        }
        return texts
    }

    function test_bid_pages_data() {
        return [
            { tag: "no bid yet", last: 0, page: ["80", "90", "100"], enabled: [true, true, true], back: false, forward: true },
            { tag: "80 stands", last: 1, page: ["90", "100", "110"], enabled: [true, true, true], back: true, forward: true },
            { tag: "120 stands", last: 5, page: ["130", "140", "150"], enabled: [true, true, true], back: true, forward: true },
            { tag: "160 stands", last: 9, page: ["Capot", "Générale", null], enabled: [true, true, false], back: true, forward: false },
            { tag: "capot stands", last: 10, page: ["Générale", null, null], enabled: [true, false, false], back: true, forward: false }
        ]
    }

    function test_bid_pages(data) {
        const panel = make("qrc:/qml/AnnoncesPanel.qml", { width: 800, height: 400, lastBidValue: data.last })
        compare(bidButtonTexts(panel), data.page)
        for (let i = 0; i < 3; ++i) {
            const b = findChild(panel, "bidButton" + i)
            if (b.visible)
                compare(b.enabled, data.enabled[i], "button " + i)
        }
        compare(findChild(panel, "bidPageBack").enabled, data.back)
        compare(findChild(panel, "bidPageForward").enabled, data.forward)
    }

    function test_bid_page_back_to_first() {
        const panel = make("qrc:/qml/AnnoncesPanel.qml", { width: 800, height: 400, lastBidValue: 1 })
        mouseClick(findChild(panel, "bidPageBack"))
        compare(panel.currentBidIndex, 0)
        compare(bidButtonTexts(panel), ["80", "90", "100"])
        compare(findChild(panel, "bidButton0").enabled, false, "80 is below the standing bid")
        compare(findChild(panel, "bidPageBack").enabled, false)
        mouseClick(findChild(panel, "bidPageForward"))
        mouseClick(findChild(panel, "bidPageForward"))
        mouseClick(findChild(panel, "bidPageForward"))
        compare(bidButtonTexts(panel), ["Capot", "Générale", null])
        mouseClick(findChild(panel, "bidPageForward"))
        compare(panel.currentBidIndex, 9, "no page past the last")
    }

    SignalSpy {
        id: bidSpy
        signalName: "bidChosen"
    }

    function test_suit_chooser_makes_the_bid() {
        const panel = make("qrc:/qml/AnnoncesPanel.qml", { width: 800, height: 400, lastBidValue: 2 })
        bidSpy.target = panel
        bidSpy.clear()
        mouseClick(findChild(panel, "bidButton1"))  // "110"
        const chooser = panel.suitChooser
        tryCompare(chooser, "opened", true)
        compare(chooser.bidValue, 4)
        mouseClick(findChild(chooser.contentItem, "suitButton7"))
        compare(bidSpy.count, 1)
        compare(bidSpy.signalArguments[0][0], 4)
        compare(bidSpy.signalArguments[0][1], 7)
        tryCompare(chooser, "visible", false)
        compare(panel.countdown.running, false, "the countdown stops with the bid")
    }

    function test_countdown_end_closes_the_chooser() {
        const panel = make("qrc:/qml/AnnoncesPanel.qml", { width: 800, height: 400, lastBidValue: 0 })
        bidSpy.target = panel
        bidSpy.clear()
        mouseClick(findChild(panel, "bidButton0"))
        tryCompare(panel.suitChooser, "opened", true)
        panel.timeRemaining = 1
        tryCompare(panel, "timeRemaining", 0, 3000)
        tryCompare(panel.suitChooser, "visible", false)
        compare(bidSpy.count, 0, "nothing is bid when the time runs out")
        compare(panel.countdown.running, false)
    }

    function test_belote_second_round_suits_data() {
        return [
            { tag: "hearts turned", turned: 3, suits: [4, 5, 6] },
            { tag: "clubs turned", turned: 4, suits: [3, 6, 5] },
            { tag: "diamonds turned", turned: 5, suits: [4, 3, 6] },
            { tag: "spades turned", turned: 6, suits: [3, 4, 5] }
        ]
    }

    function test_belote_second_round_suits(data) {
        const panel = make("qrc:/qml/BeloteAnnoncesPanel.qml", { width: 700, height: 400 })
        compare(panel.otherSuits(data.turned), data.suits)
    }

    function test_card_fallbacks() {
        const card = make("qrc:/qml/Card.qml", { value: 2, suit: 9 })
        compare(card.faceSource, "qrc:/resources/cards/cards2/coeur_7.svg")
        card.value = 12
        card.suit = 6
        compare(card.faceSource, "qrc:/resources/cards/cards2/pique_dame.svg")
        tryVerify(() => card.cardRatio > 0.5 && card.cardRatio < 0.9, 3000, "ratio of the artwork")
    }

    function test_card_shades_only_face_up() {
        const card = make("qrc:/qml/Card.qml", { isPlayable: false, isAtout: true, faceUp: false })
        const shade = findChild(card, "unplayableShade")
        compare(shade.opacity, 0)
        card.faceUp = true
        tryCompare(shade, "opacity", 0.4, 1000)
        card.isPlayable = true
        tryCompare(shade, "opacity", 0, 1000)
    }

    function test_card_selection_toggles() {
        const card = make("qrc:/qml/Card.qml", { width: 80, height: 120 })
        mouseClick(card)
        compare(card.selected, true)
        tryCompare(card, "scale", 1.1, 1000)
        mouseClick(card)
        compare(card.selected, false)
        card.enabled = false
        mouseClick(card)
        compare(card.selected, false, "a disabled card ignores clicks")
    }

    function entry(seat, value) {
        return { playerId: seat, value: value, suit: 3, isAtout: false }
    }

    function trickCards(area) {
        const cards = []
        for (let i = 0; i < area.count; ++i)
            cards.push(area.cardAt(i))
        return cards
    }

    SignalSpy {
        id: enteringSpy
        signalName: "cardEntering"
    }

    // A card flies in (and is heard) only when it is the one just played.
    function test_trick_new_cards() {
        const area = make("qrc:/qml/TrickArea.qml", { width: 900, height: 600, sideOf: seat => seat })
        enteringSpy.target = area
        enteringSpy.clear()
        area.cards = [entry(0, 7)]
        compare(trickCards(area).map(c => c.isNew), [true])
        tryCompare(enteringSpy, "count", 1)
        // Two cards arrive in one change: only the last one flies in.
        area.cards = [entry(0, 7), entry(1, 8), entry(2, 9)]
        compare(trickCards(area).map(c => c.isNew), [false, false, true])
        compare(area.lastCardCount, 3)
        tryCompare(enteringSpy, "count", 2)
        tryVerify(() => trickCards(area).every(c => c.state === "placed" && c.opacity === 1), 2000)
        // The same cards again: nothing flies (a new card would start out
        // of place at once, when it is made).
        area.cards = [entry(0, 7), entry(1, 8), entry(2, 9)]
        verify(trickCards(area).every(c => c.state === "placed"))
        compare(enteringSpy.count, 2)
        area.cards = []
        compare(area.lastCardCount, 0)
        // A table opened in the middle of a trick.
        area.cards = [entry(3, 10), entry(0, 11)]
        compare(trickCards(area).map(c => c.isNew), [false, true])
        tryCompare(enteringSpy, "count", 3)
    }

    SignalSpy {
        id: leavingSpy
        signalName: "trickLeaving"
    }

    function test_trick_leaves_toward_the_winner() {
        const area = make("qrc:/qml/TrickArea.qml", { width: 900, height: 600, sideOf: seat => seat })
        leavingSpy.target = area
        leavingSpy.clear()
        area.winnerSide = 2
        compare(leavingSpy.count, 0, "no sound for an empty trick")
        area.winnerSide = -1
        area.cards = [entry(0, 7), entry(1, 8), entry(2, 9), entry(3, 10)]
        area.winnerSide = 2
        compare(leavingSpy.count, 1)
        const cards = trickCards(area)
        verify(cards.every(c => c.state === "won"))
        // North's exit is above the area, out of sight.
        tryVerify(() => cards.every(c => c.y + c.height < 0 && c.opacity === 0), 3000)
    }

    function test_game_over_popup_data() {
        return [
            { tag: "seat 0, team 1 wins", me: 0, winner: 1, title: "VICTOIRE !", icon: "trophy.svg", team1: "#00ff00" },
            { tag: "seat 1, team 2 wins", me: 1, winner: 2, title: "VICTOIRE !", icon: "trophy.svg", team1: "#ff6666" },
            { tag: "seat 3, team 1 wins", me: 3, winner: 1, title: "DÉFAITE", icon: "loudly-crying-face.svg", team1: "#00ff00" },
            { tag: "seat 2, team 2 wins", me: 2, winner: 2, title: "DÉFAITE", icon: "loudly-crying-face.svg", team1: "#ff6666" }
        ]
    }

    function test_game_over_popup(data) {
        const popup = make("qrc:/qml/GameOverPopup.qml", {
            width: 1024, height: 768, myPosition: data.me, winnerTeam: data.winner,
            scoreTeam1: 1010, scoreTeam2: 640, playerNames: ["Ana", "Bot Léa", "Bob"]
        })
        compare(findChild(popup, "resultTitle").text, data.title)
        verify(findChild(popup, "resultIcon").source.toString().endsWith(data.icon))
        compare(findChild(popup, "resultLine").text,
                data.title === "VICTOIRE !" ? "VOTRE ÉQUIPE A GAGNÉ !" : "VOTRE ÉQUIPE A PERDU")
        const team1 = findChild(popup, "team1Box")
        const team2 = findChild(popup, "team2Box")
        compare(team1.border.color, Qt.color(data.team1))
        compare(findChild(team1, "teamNames").text, "Ana & Bob")
        compare(findChild(team2, "teamNames").text, "Bot Léa & ", "a missing name is empty")
        compare(findChild(team1, "teamScore").text, "1010")
        compare(findChild(team2, "teamScore").text, "640")
    }

    function test_exit_popup_data() {
        return [
            { tag: "training", training: true, warning: false },
            { tag: "public game", training: false, warning: true }
        ]
    }

    SignalSpy {
        id: exitSpy
    }

    function test_exit_popup(data) {
        const popup = make("qrc:/qml/ExitGamePopup.qml", { width: 1024, height: 768, isTraining: data.training })
        popup.visible = true
        compare(findChild(popup, "defeatWarning").visible, data.warning)
        exitSpy.target = popup
        exitSpy.signalName = "cancelExit"
        exitSpy.clear()
        mouseClick(findChild(popup, "cancelExitButton"))
        compare(exitSpy.count, 1)
        compare(popup.visible, false)
        popup.visible = true
        exitSpy.signalName = "confirmExit"
        exitSpy.clear()
        mouseClick(findChild(popup, "confirmExitButton"))
        compare(exitSpy.count, 1)
        compare(popup.visible, false)
    }

    function test_bot_popup_shows_the_servers_text() {
        const popup = make("qrc:/qml/BotReplacementPopup.qml", { width: 1024, height: 768 })
        compare(findChild(popup, "botMessage").text, "Un bot a pris le relais car vous semblez inactif.")
        popup.message = ""
        compare(findChild(popup, "botMessage").text, "")
    }
}
}
