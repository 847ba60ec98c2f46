// The table's animations on their own, on a clock the test advances by hand
// (frameClock): where each part stands, how opaque it is and which signals
// have come at given milliseconds, on both sides of every deadline.
import QtQuick
import QtTest
import "qrc:/qml"

// A TestCase is not drawn: the animations are made on a visible stage.
Item {
    id: stage
    width: 1280
    height: 720

    Item {
        id: host
        anchors.fill: parent
    }

TestCase {
    id: tc
    name: "Animations"
    when: windowShown

    readonly property real stageMinRatio: Math.min(1280 / 1920, 720 / 1080)

    function outQuad(t) { return 1 - (1 - t) * (1 - t) }
    function inQuad(t) { return t * t }
    function outCubic(t) { return 1 - Math.pow(1 - t, 3) }
    function inCubic(t) { return t * t * t }
    function inOutQuad(t) { return t < 0.5 ? 2 * t * t : 1 - Math.pow(-2 * t + 2, 2) / 2 }

    function make(url, properties) {
        const component = Qt.createComponent(url)
        compare(component.status, Component.Ready, component.errorString())
        const item = createTemporaryObject(component, host, properties || {})
        verify(item, url)
        return item
    }

    function spy(target, signalName) {
        return createTemporaryObject(spyComponent, tc, { target: target, signalName: signalName })
    }

    Component {
        id: spyComponent
        SignalSpy {}
    }

    // Advances the hand clock to `at` ms after `start`.
    function runTo(start, at) {
        const left = start + at - frameClock.now
        verify(left >= 0, "the clock does not go back: " + at)
        frameClock.advance(left)
    }

    function initTestCase() {
        frameClock.frameMs = 16
        frameClock.advance(32)
        verify(frameClock.driving, "the views' animations run on the test's clock")
        verify(AppState.active, "the application is in the foreground")
    }

    function init() {
        AudioSettings.effectsEnabled = true
        host.visible = true
    }

    // The comet flies 400 ms into its target, accelerating, then bursts for
    // 900 ms; nothing of it is left afterwards.
    function test_comet() {
        const comet = make("qrc:/qml/BidCometAnimation.qml", { width: 1280, height: 720, targetX: 300, targetY: 500 })
        const impact = spy(comet, "impact")
        const finished = spy(comet, "finished")
        const m = Math.min(1280, 720) / 800
        fuzzyCompare(comet.minRatio, m, 1e-9)
        comet.start()
        const t0 = frameClock.now
        const sx = 1280 + 30, sy = -30
        compare(comet.visible, true)
        compare(comet.head.centerX, sx)
        compare(comet.head.centerY, sy)
        fuzzyCompare(comet.head.rotation, Math.atan2(500 - sy, 300 - sx) * 180 / Math.PI, 1e-6)
        fuzzyCompare(comet.head.width, 140 * m, 1e-6)
        runTo(t0, 30)
        fuzzyCompare(comet.head.opacity, outQuad(30 / 60), 0.01)
        runTo(t0, 200)
        fuzzyCompare(comet.head.centerX, sx + (300 - sx) * inCubic(0.5), 0.5)
        fuzzyCompare(comet.head.centerY, sy + (500 - sy) * inCubic(0.5), 0.5)
        runTo(t0, 399)
        compare(impact.count, 0, "no impact before 400 ms")
        compare(comet.head.visible, true)
        runTo(t0, 400)
        compare(impact.count, 1, "impact at 400 ms")
        compare(comet.head.visible, false, "the head vanishes on impact")
        fuzzyCompare(comet.head.centerX, 300, 0.01)
        fuzzyCompare(comet.head.centerY, 500, 0.01)
        runTo(t0, 460)
        fuzzyCompare(comet.flash.width, 50 * m * outQuad(60 / 120), 0.05)
        fuzzyCompare(comet.flash.x + comet.flash.width / 2, 300, 0.01)
        fuzzyCompare(comet.flash.opacity, 0.9 * (1 - outQuad(60 / 250)), 0.01)
        runTo(t0, 1299)
        compare(comet.visible, true, "sparks until 1300 ms")
        compare(finished.count, 0)
        runTo(t0, 1300)
        compare(comet.visible, false, "hidden after 400 + 900 ms")
        compare(finished.count, 1)
    }

    // Rings once per activation: the second 400 ms after the first; with a
    // start delay, nothing before it and the delay reported when it ends.
    function test_bid_wave_data() {
        return [ { tag: "at once", delay: 0 }, { tag: "after a comet", delay: 400 } ]
    }

    function test_bid_wave(data) {
        const wave = make("qrc:/qml/BidWave.qml", { width: 144, height: 144, startDelay: data.delay })
        const consumed = spy(wave, "delayConsumed")
        wave.active = true
        const t0 = frameClock.now + data.delay
        if (data.delay > 0) {
            runTo(t0, -1)
            compare(wave.ring1.opacity, 0, "nothing before the delay ends")
            compare(consumed.count, 0)
        }
        runTo(t0, 0)
        compare(consumed.count, data.delay > 0 ? 1 : 0)
        runTo(t0, 399)
        compare(wave.ring2.opacity, 0, "the second ring waits 400 ms")
        runTo(t0, 400)
        compare(wave.ring2.opacity, 0.55, "the second ring starts at 400 ms")
        runTo(t0, 450)
        fuzzyCompare(wave.ring1.scale, 1 + 0.9 * outCubic(0.5), 0.005)
        fuzzyCompare(wave.ring1.opacity, 0.55 * (1 - outCubic(0.5)), 0.005)
        runTo(t0, 1300)
        compare(wave.ring1.opacity, 0)
        compare(wave.ring2.opacity, 0)
        fuzzyCompare(wave.ring2.scale, 1.9, 1e-6)
        compare(wave.running, false, "once, not in a loop")
        // Leaving the turn resets the rings; coming back plays them again.
        wave.active = false
        compare(wave.ring2.scale, 1)
        wave.active = true
        const t1 = frameClock.now + data.delay
        runTo(t1, 450)
        fuzzyCompare(wave.ring1.scale, 1 + 0.9 * outCubic(0.5), 0.005)
        wave.active = false
        compare(wave.ring1.opacity, 0)
        compare(wave.ring1.scale, 1)
    }

    // The explosion's parts at chosen moments, and the table's 2000 ms
    // lifetime with its sound.
    function test_explosion() {
        const blast = make("qrc:/qml/TableExplosion.qml", {
            width: 800, height: 400, minRatio: 0.5, text: "COINCHE !",
            sound: "qrc:/resources/sons/explosion.flac"
        })
        compare(blast.visible, false, "hidden while not running")
        blast.fire()
        const t0 = frameClock.now
        compare(blast.visible, true)
        runTo(t0, 100)
        fuzzyCompare(blast.word.scale, 3 - 2.1 * 0.5, 0.01)
        fuzzyCompare(blast.word.opacity, 100 / 150, 0.01)
        runTo(t0, 300)
        fuzzyCompare(blast.ring1.width, 1.5 * 800 * outQuad(0.5), 0.5)
        fuzzyCompare(blast.ring1.border.width, 15 - 13 * outQuad(0.5), 0.05)
        fuzzyCompare(blast.centralFlash.opacity, 0, 0.001)
        compare(blast.word.opacity, 1)
        runTo(t0, 1999)
        compare(blast.visible, true)
        runTo(t0, 2000)
        compare(blast.visible, false, "stopped by its 2000 ms timer")
        compare(blast.running, false)
    }

    // Sounds follow the effects preference; every trigger restarts its clip.
    function test_explosion_sound_data() {
        return [ { tag: "effects on", effects: true, starts: 2 }, { tag: "effects off", effects: false, starts: 0 } ]
    }

    function test_explosion_sound(data) {
        AudioSettings.effectsEnabled = data.effects
        const blast = make("qrc:/qml/TableExplosion.qml", {
            width: 800, height: 400, sound: "qrc:/resources/sons/explosion-echo.wav"
        })
        let clip = null
        for (let i = 0; i < blast.children.length; ++i) {
            if (blast.children[i].startCount !== undefined)
                clip = blast.children[i]
        }
        verify(clip, "the explosion's clip")
        blast.fire()
        frameClock.advance(1000)
        blast.fire()
        const t1 = frameClock.now
        compare(blast.visible, true, "still shown, silent or not")
        runTo(t1, 1999)
        compare(blast.visible, true, "a second trigger starts a full 2000 ms again")
        runTo(t1, 2000)
        compare(blast.visible, false)
        compare(clip.startCount, data.starts)
    }

    // The rocket from each side: its start point and heading, its spiral,
    // and its landing at 3008 ms (188 steps of 16 ms).
    function test_rocket_data() {
        return [
            { tag: "south", side: 0, start: [0.5, 0.95], angle: Math.PI / 2 },
            { tag: "west", side: 1, start: [0.05, 0.5], angle: Math.PI },
            { tag: "north", side: 2, start: [0.5, 0.05], angle: -Math.PI / 2 },
            { tag: "east", side: 3, start: [0.95, 0.5], angle: 0 }
        ]
    }

    function test_rocket(data) {
        const w = 1160, h = 600
        const rocket = make("qrc:/qml/CoincheRocket.qml", { width: w, height: h })
        const landed = spy(rocket, "landed")
        rocket.launch(data.side)
        const t0 = frameClock.now
        const picture = rocket.picture
        const centre = () => Qt.point(picture.x + picture.width / 2, picture.y + picture.height / 2)
        compare(picture.visible, true)
        fuzzyCompare(centre().x, data.start[0] * w, 0.01)
        fuzzyCompare(centre().y, data.start[1] * h, 0.01)
        fuzzyCompare(picture.rotation, (data.angle + Math.PI / 2) * 180 / Math.PI + 90, 1e-6)
        // Near half-way (p = 0.4997 at 1500 ms): about three quarters of a
        // turn on, at about 3/4 of the radius.
        const r0 = Math.hypot(data.start[0] * w - w / 2, data.start[1] * h - h / 2)
        runTo(t0, 1500)
        const p = 0.00533 * 1500 / 16
        const a = data.angle + 3 * Math.PI * p
        fuzzyCompare(centre().x, w / 2 + (1 - p * p) * r0 * Math.cos(a), 0.01)
        fuzzyCompare(centre().y, h / 2 + (1 - p * p) * r0 * Math.sin(a), 0.01)
        runTo(t0, 3007)
        compare(landed.count, 0)
        compare(picture.visible, true)
        runTo(t0, 3008)
        compare(landed.count, 1, "landed at 3008 ms")
        compare(picture.visible, false)
    }

    function visiblePuffs(rocket) {
        let n = 0
        for (let i = 0; i < rocket.children.length; ++i) {
            const c = rocket.children[i]
            if (c.visible && c !== rocket.picture && c.radius !== undefined)
                ++n
        }
        return n
    }

    // A puff every 32 ms from the fourth step on, each gone within 1.5 s; a
    // second launch clears the old smoke.
    function test_rocket_smoke() {
        const rocket = make("qrc:/qml/CoincheRocket.qml", { width: 1160, height: 600 })
        rocket.launch(0)
        const t0 = frameClock.now
        runTo(t0, 63)
        compare(visiblePuffs(rocket), 0, "none before the fourth step")
        runTo(t0, 64)
        compare(visiblePuffs(rocket), 1)
        runTo(t0, 160)
        compare(visiblePuffs(rocket), 4, "steps 4, 6, 8, 10")
        rocket.launch(3)
        compare(visiblePuffs(rocket), 0, "a new coinche clears the smoke")
        compare(rocket.side, 3)
        runTo(frameClock.now, 3008)
        verify(visiblePuffs(rocket) <= 47, "the oldest puffs are gone")
        frameClock.advance(1500)
        compare(visiblePuffs(rocket), 0, "every puff has faded out")
    }

    // The saucer's whole flight: 8300 ms with a recap, 4300 ms without.
    function test_saucer_timeline_data() {
        return [
            { tag: "with a recap", bidder: 1, total: 8300 },
            { tag: "without a contract", bidder: -1, total: 4300 }
        ]
    }

    function test_saucer_timeline(data) {
        const s = 0.6
        const ufo = make("qrc:/qml/UfoNewMancheAnimation.qml", { width: 1160, height: 600, minRatio: s, lastBidderIndex: data.bidder })
        const finished = spy(ufo, "animationFinished")
        ufo.start()
        const t0 = frameClock.now
        compare(ufo.visible, true)
        compare(ufo.saucer.y, -400 * s)
        runTo(t0, 400)
        fuzzyCompare(ufo.saucer.y, -400 * s + (0.085 * 600 + 400 * s) * outCubic(0.5), 0.5)
        runTo(t0, 800)
        fuzzyCompare(ufo.saucer.y, 0.085 * 600, 0.01)
        runTo(t0, 1050)
        fuzzyCompare(ufo.beamHeight, 250 * s * outQuad(0.5), 0.5)
        runTo(t0, 1400)
        fuzzyCompare(ufo.beamHeight, 250 * s, 0.01)
        compare(ufo.beam.opacity, 1)
        // Descent 800, beam 500, pause 100; the recap takes 4000 more.
        const announceAt = data.bidder >= 0 ? 5400 : 1400
        if (data.bidder >= 0) {
            runTo(t0, 1800)
            compare(ufo.scoresSection.opacity, 1, "scores shown")
            compare(ufo.resultSection.opacity, 0)
            runTo(t0, 3100 + 400)
            compare(ufo.resultSection.opacity, 1, "result shown after 1200 ms")
            runTo(t0, 5400)
            compare(ufo.scoresSection.opacity, 0, "both faded after 1500 ms")
        }
        runTo(t0, announceAt)
        compare(ufo.announce.opacity, 0)
        runTo(t0, announceAt + 200)
        fuzzyCompare(ufo.announce.opacity, outQuad(0.5), 0.01)
        runTo(t0, announceAt + 500 + 1500)
        compare(ufo.announce.opacity, 1)
        runTo(t0, data.total - 600)
        compare(ufo.beam.opacity, 0, "the beam is off before the saucer leaves")
        fuzzyCompare(ufo.saucer.y, 0.085 * 600, 0.01)
        runTo(t0, data.total - 1)
        compare(finished.count, 0)
        compare(ufo.visible, true)
        runTo(t0, data.total)
        compare(finished.count, 1, "animationFinished at " + data.total + " ms")
        compare(ufo.visible, false)
    }

    // The recap as the local player reads it.
    function test_saucer_recap_data() {
        return [
            { tag: "we made it", me: 0, bidder: 2, success: true, title: "Contrat rempli !", colour: "#00ff88", line: "Vous marquez 162 pts", ours: 110, theirs: 52 },
            { tag: "we fell", me: 0, bidder: 0, success: false, title: "Vous chutez !", colour: "#ff4444", line: "Ils marquent 40 pts", ours: 110, theirs: 52 },
            { tag: "they made it", me: 1, bidder: 2, success: true, title: "Ils remplissent !", colour: "#ff4444", line: "Ils marquent 162 pts", ours: 52, theirs: 110 },
            { tag: "seat 3 defended a failed contract", me: 3, bidder: 0, success: false, title: "Ils chutent !", colour: "#00ff88", line: "Vous marquez 40 pts", ours: 52, theirs: 110 }
        ]
    }

    function test_saucer_recap(data) {
        const ufo = make("qrc:/qml/UfoNewMancheAnimation.qml", {
            width: 1160, height: 600, minRatio: 0.6, localPosition: data.me, lastBidderIndex: data.bidder,
            contractSuccess: data.success, pointsRealisesTeam1: 110, pointsRealisesTeam2: 52,
            scoreMancheTeam1: 162, scoreMancheTeam2: 40
        })
        compare(findChild(ufo, "ufoResultTitle").text, data.title)
        compare(findChild(ufo, "ufoResultTitle").color, Qt.color(data.colour))
        compare(findChild(ufo, "ufoPointsLine").text, data.line)
        compare(findChild(ufo, "ufoOurPoints").text, "Votre équipe : " + data.ours + " pts")
        compare(findChild(ufo, "ufoTheirPoints").text, "Leur équipe : " + data.theirs + " pts")
        ufo.start()
        compare(findChild(ufo, "ufoRecap").visible, true, "the recap shows with a contract")
        ufo.stop()
        ufo.lastBidderIndex = -1
        ufo.start()
        compare(findChild(ufo, "ufoRecap").visible, false, "no recap without a contract")
        ufo.stop()
    }

    // Four packets per stage, one every 720 ms from the player after the
    // dealer; each flies 500 ms and fades out; the last lands at 2660 ms.
    function test_deal_packets() {
        const w = 1280, h = 720
        // Seat = side here, so the receivers are easy to read.
        const deal = make("qrc:/qml/DealPackets.qml", { width: w, height: h, dealerPosition: 1, sideOf: seat => seat })
        deal.phase = 1
        const t0 = frameClock.now
        const ph = 0.2 * h, pw = 0.7 * ph
        const dealerStart = Qt.point(-pw, h / 2)
        // Packet i goes to seat (1 + 1 + i) mod 4: 2, 3, 0, 1.
        const seats = [2, 3, 0, 1]
        for (let i = 0; i < 4; ++i) {
            const p = deal.packet(i)
            if (i > 0) {
                runTo(t0, i * 720 - 1)
                compare(p.opacity, 0, "packet " + i + " waits unseen")
            }
            runTo(t0, i * 720)
            compare(p.opacity, 1, "packet " + i + " takes off at " + i * 720)
            fuzzyCompare(p.x, dealerStart.x, 0.01)
            fuzzyCompare(p.y, dealerStart.y, 0.01)
            runTo(t0, i * 720 + 250)
            const goal = [Qt.point(w / 2, 0.85 * h), Qt.point(0.05 * w, h / 2), Qt.point(w / 2, 0.05 * h), Qt.point(0.92 * w, h / 2)][seats[i]]
            fuzzyCompare(p.x, dealerStart.x + (goal.x - dealerStart.x) * outCubic(0.5), 0.5)
            fuzzyCompare(p.opacity, 1 - inQuad(0.5), 0.01)
            if (i === 3) {
                runTo(t0, 2659)
                compare(deal.flying, true)
            }
            runTo(t0, i * 720 + 500)
            fuzzyCompare(p.x, goal.x, 0.01)
            fuzzyCompare(p.y, goal.y, 0.01)
            compare(p.opacity, 0)
        }
        compare(frameClock.now - t0, 2660)
        compare(deal.flying, false, "the last packet lands at 2660 ms")
        compare(findChild(deal.packet(0), "packetCard2").visible, true, "three cards in the first stage")
        // The second stage: four new packets of two cards.
        const first = deal.packet(0)
        deal.phase = 2
        verify(deal.packet(0) !== first, "a fresh set of packets")
        compare(findChild(deal.packet(0), "packetCard2").visible, false, "two cards in the second stage")
        frameClock.advance(2660)
        deal.phase = 3
        compare(findChild(deal.packet(3), "packetCard2").visible, true, "three again in the third")
        deal.phase = 0
        compare(deal.packet(0), null, "the packets go with the deal")
    }

    // Belote, Rebelote and CAPOT: shown at once with their entrance, gone at
    // once when the flag drops.
    function test_flag_text_data() {
        return [
            { tag: "belote", fromScale: 0.8, fade: 800, scaleMs: 600, easing: Easing.OutCubic },
            { tag: "capot", fromScale: 0.5, fade: 800, scaleMs: 600, easing: Easing.OutBack },
            { tag: "greeting", fromScale: 0.3, fade: 600, scaleMs: 800, easing: Easing.OutBack }
        ]
    }

    function test_flag_text(data) {
        const word = make("qrc:/qml/FlagText.qml", {
            width: 580, height: 180, text: "Belote", fromScale: data.fromScale,
            fadeMs: data.fade, scaleMs: data.scaleMs, scaleEasing: data.easing
        })
        compare(word.visible, false)
        word.shown = true
        const t0 = frameClock.now
        compare(word.visible, true)
        compare(word.label.scale, data.fromScale)
        runTo(t0, data.fade / 2)
        fuzzyCompare(word.label.opacity, inOutQuad(0.5), 0.01)
        runTo(t0, Math.max(data.fade, data.scaleMs))
        compare(word.label.opacity, 1)
        compare(word.label.scale, 1)
        word.shown = false
        compare(word.visible, false, "hidden at once")
    }

    // Hidden mid-flight, an animation ends at once and releases what it
    // held; shown again, nothing resumes. Started while hidden, it does not
    // run at all.
    function test_hidden_mid_animation() {
        const ufo = make("qrc:/qml/UfoNewMancheAnimation.qml", { width: 1160, height: 600, minRatio: 0.6, lastBidderIndex: 0 })
        const finished = spy(ufo, "animationFinished")
        ufo.start()
        frameClock.advance(1000)
        compare(ufo.running, true)
        host.visible = false
        compare(finished.count, 1, "finished as soon as it cannot be seen")
        compare(ufo.running, false)
        host.visible = true
        frameClock.advance(100)
        compare(ufo.visible, false)
        host.visible = false
        ufo.start()
        compare(finished.count, 2, "a start while hidden finishes at once")
        compare(ufo.running, false)

        host.visible = true
        const comet = make("qrc:/qml/BidCometAnimation.qml", { width: 1280, height: 720, targetX: 100, targetY: 100 })
        comet.start()
        frameClock.advance(200)
        host.visible = false
        compare(comet.running, false)
        compare(comet.visible, false)

        host.visible = true
        const deal = make("qrc:/qml/DealPackets.qml", { width: 1280, height: 720 })
        deal.phase = 1
        frameClock.advance(100)
        compare(deal.flying, true)
        host.visible = false
        compare(deal.flying, false, "packets stop when unseen")
    }

    // Hiding the window itself has the same effect as hiding the table.
    function test_window_hidden_mid_animation() {
        const ufo = make("qrc:/qml/UfoNewMancheAnimation.qml", { width: 1160, height: 600, minRatio: 0.6, lastBidderIndex: 0 })
        const finished = spy(ufo, "animationFinished")
        ufo.start()
        frameClock.advance(500)
        const window = stage.Window.window
        verify(window)
        window.hide()
        tryCompare(finished, "count", 1, 5000, "finished when the window is hidden")
        window.show()
        tryCompare(stage.Window, "visibility", Window.Windowed, 5000)
        waitForRendering(stage)
        compare(ufo.visible, false)
    }
}
}
