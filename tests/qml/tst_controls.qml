// Shared controls, the banner catalogue and drawing, and the unlock toast.
import QtQuick
import QtTest
import "qrc:/qml"

Item {
    id: root
    width: 800
    height: 600

    Component { id: bannerComponent; Banner {} }
    Component { id: catalogueBannerComponent; CatalogueBanner {} }
    Component { id: toastComponent; AchievementToast {} }
    Component { id: fieldComponent; AppTextField {} }
    Component { id: backgroundComponent; Rectangle { color: "red" } }
    Component { id: starComponent; ShootingStar {} }
    Component { id: selectorComponent; AvatarSelector { width: 800; height: 600 } }
    Component {
        id: formButtonComponent
        FormButton { x: 100; y: 100; width: 200; height: 80; text: "Invité" }
    }
    AnimationClock { id: clock }
    // An avatar over plain red: red shows wherever the picture is cut away.
    Component {
        id: avatarOnRedComponent
        Rectangle {
            property alias picture: picture
            width: 70
            height: 70
            color: "red"
            AvatarPicture { id: picture; anchors.fill: parent; avatar: "avataaars1.svg" }
        }
    }

    TestCase {
        name: "Controls"
        when: windowShown

        function test_catalogue_lookup_data() {
            return [
                { tag: "bronze winner", id: "games_won|bronze", text: "Vainqueur", top: "#c8813a", threshold: 100 },
                { tag: "gold belote", id: "belote_games_won|gold", text: "Beloteur", top: "#b8860b", threshold: 500 },
                { tag: "silver defence", id: "annonces_coinchees_gagnees|silver", text: "Défense", top: "#707080", threshold: 10 },
                { tag: "surcoinche bronze", id: "surcoinche_success|bronze", text: "Confiant", top: "#c8813a", threshold: 2 },
                { tag: "empty id", id: "", text: null },
                { tag: "unknown achievement", id: "nothing|gold", text: null },
                { tag: "unknown tier", id: "games_won|platinum", text: null },
                { tag: "no tier", id: "games_won", text: null }
            ]
        }

        function test_catalogue_lookup(data) {
            const e = BannerCatalogue.lookup(data.id)
            if (data.text === null) {
                compare(e, null)
                const banner = createTemporaryObject(catalogueBannerComponent, root, { bannerId: data.id })
                compare(banner.visible, false, "no banner drawn")
                return
            }
            compare(e.text, data.text)
            compare(String(e.topColor).toLowerCase(), data.top)
            compare(e.threshold, data.threshold)
        }

        // The "Coinche" module carries three views from the same sources.
        function test_coinche_module_data() {
            return [
                { tag: "MainMenu", name: "MainMenu" },
                { tag: "PrivateLobbyView", name: "PrivateLobbyView" },
                { tag: "LobbyRoomView", name: "LobbyRoomView" }
            ]
        }

        function test_coinche_module(data) {
            const request = new XMLHttpRequest()
            request.open("GET", "qrc:/Coinche/qml/" + data.name + ".qml", false)
            request.send()
            const copy = request.responseText
            request.open("GET", "qrc:/qml/" + data.name + ".qml", false)
            request.send()
            verify(copy.length > 0, "present under /Coinche/qml/")
            compare(copy, request.responseText)
            request.open("GET", "qrc:/Coinche/qmldir", false)
            request.send()
            verify(request.responseText.indexOf("module Coinche") >= 0, request.responseText)
            verify(request.responseText.indexOf(data.name + " 1.0 qml/" + data.name + ".qml") >= 0,
                   request.responseText)
        }

        function test_catalogue_order() {
            compare(BannerCatalogue.achievements.map(a => a.id),
                    ["games_won", "capot_annonces_realises", "coinche_success",
                     "annonces_coinchees_gagnees", "surcoinche_success", "belote_games_won"])
            compare(BannerCatalogue.achievement("annonces_coinchees_gagnees").label, "Annonce coinchée gagnée")
            compare(BannerCatalogue.achievement("annonces_coinchees_gagnees").heading, "Défense")
            // Each has the server's three rising thresholds.
            for (const a of BannerCatalogue.achievements) {
                compare(a.thresholds.length, 3, a.id)
                verify(a.thresholds[0] > 0 && a.thresholds[0] < a.thresholds[1] && a.thresholds[1] < a.thresholds[2],
                       a.id + ": " + a.thresholds)
            }
        }

        function test_banner_proportions_data() {
            return [
                { tag: "500 x 70", w: 500, h: 70, wing: 35, tab: 60, text: 40.6 },
                { tag: "natural size", w: 360, h: 50, wing: 25.2, tab: 43.2, text: 29 }
            ]
        }

        function test_banner_proportions(data) {
            const banner = createTemporaryObject(bannerComponent, root,
                                                 { width: data.w, height: data.h, bannerText: "Coincheur" })
            fuzzyCompare(findChild(banner, "leftWing").width, data.wing, 0.001)
            fuzzyCompare(findChild(banner, "rightWing").width, data.wing, 0.001)
            fuzzyCompare(findChild(banner, "leftTab").width, data.tab, 0.001)
            fuzzyCompare(findChild(banner, "rightTab").width, data.tab, 0.001)
            fuzzyCompare(banner.textPixelSize, Math.round(data.text), 1)
            const right = findChild(banner, "rightWing")
            fuzzyCompare(right.x + right.width, data.w, 0.001)
            const body = findChild(banner, "body")
            fuzzyCompare(body.width, data.w - 2 * (data.wing + data.tab + 2 * 0.002 * data.w), 0.001)
            compare(body.height, data.h)
        }

        function test_toast_ignores_unknown_data() {
            return [
                { tag: "unknown tier", id: "games_won", tier: "platinum" },
                { tag: "unknown achievement", id: "nothing", tier: "gold" }
            ]
        }

        function test_toast_ignores_unknown(data) {
            const toast = createTemporaryObject(toastComponent, root)
            toast.show(data.id, data.tier)
            // Nothing was started that could show it later.
            compare(toast.visible, false)
            compare(toast.y, -toast.height)
            waitForRendering(root)
            compare(toast.visible, false)
        }

        // Durations are read on the clock of the views' timers, which runs
        // ahead of the wall clock under Xvfb.
        function test_toast_second_unlock_replaces_first() {
            const toast = createTemporaryObject(toastComponent, root)
            compare(toast.width, root.width * 0.35)
            const shownY = root.height * 0.01
            let armed = false
            let hidingAt = -1
            toast.yChanged.connect(() => {
                if (armed && hidingAt < 0 && toast.y < shownY - 0.5)
                    hidingAt = clock.elapsed
            })
            toast.show("games_won", "bronze")
            clock.restart()
            compare(toast.visible, true)
            compare(toast.bannerText, "Vainqueur")
            tryCompare(toast, "y", shownY, 1000)
            tryVerify(() => clock.elapsed >= 3000, 5000)
            toast.show("coinche_success", "gold")
            const secondAt = clock.elapsed
            compare(toast.bannerText, "Coincheur")
            compare(toast.y, -toast.height, "replayed from the top edge")
            tryCompare(toast, "y", shownY, 1000)
            armed = true
            tryCompare(toast, "visible", false, 10000)
            compare(toast.y, -toast.height)
            // Held 7 s from the second unlock (from the first it would have
            // started going at 7 s, that is 4 s after the second).
            verify(hidingAt - secondAt >= 6900 && hidingAt - secondAt < 7500,
                   "slides out 7 s after the second unlock, at " + (hidingAt - secondAt))
        }

        // Whatever comes to lie under a cursor that has not moved is
        // reported hovered by Qt Quick; the button keeps its normal colour
        // until the pointer really moves over it.
        function test_form_button_hover_needs_a_move() {
            mouseMove(root, 150, 140)
            const button = createTemporaryObject(formButtonComponent, root,
                                                 { normalColor: "#777777", hoverColor: "#888888" })
            const face = findChild(button, "buttonFace")
            tryCompare(button, "hovered", true, 2000, "the still cursor reported as hovering")
            waitForRendering(button)
            verify(Qt.colorEqual(face.color, "#777777"), "normal colour under a still cursor: " + face.color)
            mouseMove(root, 160, 150)
            tryVerify(() => Qt.colorEqual(face.color, "#888888"), 2000, "hover colour once the pointer moved")
            mouseMove(root, 10, 10)
            tryVerify(() => Qt.colorEqual(face.color, "#777777"), 2000, "normal colour once it left")
        }

        function test_field_background_follows_size() {
            const field = createTemporaryObject(fieldComponent, root, { width: 200, height: 40 })
            const bg = createTemporaryObject(backgroundComponent, root)
            field.background = bg
            compare(bg.parent, field)
            compare(bg.width, 200)
            field.width = 310
            field.height = 55
            compare(bg.width, 310)
            compare(bg.height, 55)
            compare(bg.x, 0)
            compare(bg.y, 0)
        }

        function test_field_placeholder() {
            const field = createTemporaryObject(fieldComponent, root, { placeholderText: "Votre pseudonyme" })
            let shown = false
            for (let i = 0; i < field.children.length; ++i) {
                const c = field.children[i]
                if (c.text === "Votre pseudonyme")
                    shown = c.visible
            }
            verify(shown, "shown while empty")
            field.text = "x"
            for (let i = 0; i < field.children.length; ++i) {
                const c = field.children[i]
                if (c.text === "Votre pseudonyme")
                    compare(c.visible, false, "hidden once typed")
            }
        }

        function test_shooting_star_straight_down() {
            const before = root.children.length
            const star = starComponent.createObject(root, { startX: 100, startY: 50, starRotation: 90,
                                                            travelDistance: 300 })
            compare(root.children.length, before + 1)
            let lastX = star.x
            let lastY = star.y
            star.xChanged.connect(() => { lastX = star.x })
            star.yChanged.connect(() => { lastY = star.y })
            star.start()
            tryCompare(root.children, "length", before, 2000, "gone once flown")
            fuzzyCompare(lastX, 100, 0.5)
            fuzzyCompare(lastY, 350, 0.5)
        }

        // Points of a 70 x 70 picture: its corners are cut away in both
        // shapes; (6, 6) lies outside the circle but inside the rounded square.
        function test_avatar_picture_shape_data() {
            return [
                { tag: "circle", radius: undefined,
                  cut: [[2, 2], [67, 2], [2, 67], [67, 67], [6, 6], [63, 63]],
                  kept: [[35, 35], [35, 5], [5, 35], [64, 35]] },
                { tag: "rounded square", radius: 15,
                  cut: [[1, 1], [68, 1], [1, 68], [68, 68]],
                  kept: [[35, 35], [6, 6], [63, 6], [6, 63], [63, 63]] }
            ]
        }

        function test_avatar_picture_shape(data) {
            const tile = createTemporaryObject(avatarOnRedComponent, root)
            if (data.radius !== undefined)
                tile.picture.radius = data.radius
            tryCompare(tile.picture, "status", Image.Ready)
            waitForRendering(tile)
            const image = grabImage(tile)
            for (const p of data.cut)
                verify(Qt.colorEqual(image.pixel(p[0], p[1]), "red"), "cut away at " + p)
            for (const p of data.kept)
                verify(!Qt.colorEqual(image.pixel(p[0], p[1]), "red"), "picture at " + p)
        }

        function test_avatar_selector_data() {
            return [
                { tag: "avatar click", avatar: "avataaars3.svg" },
                { tag: "first avatar", avatar: "avataaars1.svg" }
            ]
        }

        function test_avatar_selector(data) {
            const selector = createTemporaryObject(selectorComponent, root)
            const spy = signalSpy.createObject(selector, { target: selector, signalName: "avatarSelected" })
            waitForRendering(selector)
            const cell = findChild(selector, "avatarCell_" + data.avatar)
            verify(cell)
            mouseClick(cell)
            compare(spy.count, 1)
            compare(spy.signalArguments[0][0], data.avatar)
            compare(selector.selectedAvatar, data.avatar)
            compare(selector.visible, true)
            compare(findChild(selector, "bannerButton").visible, false, "no banner button by default")
        }

        function test_banner_tiers_by_counter() {
            const selector = createTemporaryObject(selectorComponent, root,
                                                   { showBannerButton: true, gamesWon: 250 })
            mouseClick(findChild(selector, "bannerButton"))
            waitForRendering(selector)
            const expected = { "games_won|bronze": true, "games_won|silver": true, "games_won|gold": false }
            for (const id in expected)
                compare(findChild(selector, "bannerRow_" + id).unlocked, expected[id], id)
            const spy = signalSpy.createObject(selector, { target: selector, signalName: "bannerSelected" })
            mouseClick(findChild(selector, "noBannerRow"))
            compare(spy.count, 1)
            compare(spy.signalArguments[0][0], "")
        }
    }

    Component {
        id: signalSpy
        SignalSpy {}
    }
}
