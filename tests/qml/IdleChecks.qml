// What the idle tests look at: every endless animation under an object
// (its visual children, its resources, a loader's or a popup's content), and
// the application leaving and coming back to the foreground.
import QtQuick
import QtTest
import "qrc:/qml"

QtObject {
    id: checks

    // The test case that reports failures (compare, tryCompare, verify).
    property TestCase testCase: null

    // Animations are told by what they offer (Timers have no complete()).
    // An endless animation reads its loops back as -1, whatever negative
    // value (Animation.Infinite) it was given.
    function isEndlessAnimation(object) {
        return typeof object.complete === "function" && typeof object.restart === "function"
                && object.loops < 0
    }

    function endlessAnimations(root) {
        const found = []
        const seen = new Set()
        const visit = object => {
            if (!object || seen.has(object))
                return
            seen.add(object)
            if (isEndlessAnimation(object)) {
                found.push(object)
                return
            }
            for (const list of [object.resources, object.children]) {
                if (!list)
                    continue
                for (let i = 0; i < list.length; ++i)
                    visit(list[i])
            }
            if (object.contentItem !== undefined)
                visit(object.contentItem)
            // A loader's item, a popup's content.
            if (object.sourceComponent !== undefined)
                visit(object.item)
        }
        visit(root)
        return found
    }

    function describe(animation) {
        const target = animation.target || animation.parent
        return String(animation) + " on " + String(target) + (target && target.objectName ? " " + target.objectName : "")
    }

    // Every endless animation under root stops (running false) within the
    // time a binding takes to follow.
    function allStopped(root, why) {
        const animations = endlessAnimations(root)
        for (const animation of animations)
            testCase.tryVerify(() => !animation.running, 2000, why + ": still running: " + describe(animation))
        return animations.length
    }

    // At least `minimum` of the given animations run (some of them may
    // run only in some states, as a glint while a bar fills).
    function runningAtLeast(animations, minimum, why) {
        testCase.verify(animations.length >= minimum,
                        why + ": " + animations.length + " endless animations found, " + minimum + " expected")
        const running = () => animations.filter(animation => animation.running).length
        testCase.tryVerify(() => running() >= minimum, 2000,
                           why + ": " + running() + " of " + animations.length + " running, " + minimum + " expected")
    }

    // The opaque rectangles drawn over the whole of `area` under root: each
    // is filled again on every frame an animation makes, so a screen needs
    // one (its sky) and no more. Hidden or fully transparent subtrees draw
    // nothing and are passed over.
    function opaqueFillsCovering(root, area) {
        const corner = area.mapToItem(null, 0, 0)
        const found = []
        const visit = item => {
            if (!item || !item.visible || item.opacity <= 0)
                return
            const isRectangle = item.border !== undefined && item.radius !== undefined
                    && item.color !== undefined
            if (isRectangle && item.opacity >= 1 && (item.gradient ? true : item.color.a >= 1)) {
                const topLeft = item.mapToItem(null, 0, 0)
                if (topLeft.x <= corner.x + 0.5 && topLeft.y <= corner.y + 0.5
                        && topLeft.x + item.width >= corner.x + area.width - 0.5
                        && topLeft.y + item.height >= corner.y + area.height - 0.5)
                    found.push(item)
            }
            for (let i = 0; i < item.children.length; ++i)
                visit(item.children[i])
        }
        visit(root)
        return found
    }

    // With none of the application's windows shown, it leaves the
    // foreground. The given window (if any) is made the active one first,
    // so that no window hidden earlier still counts as focused.
    function leaveForeground(windows) {
        if (windows.length > 0) {
            windows[0].requestActivate()
            testCase.tryCompare(windows[0], "active", true, 3000)
        }
        for (const w of windows)
            w.hide()
        testCase.tryCompare(AppState, "active", false, 3000)
    }

    function comeBack(windows) {
        for (const w of windows.slice().reverse())
            w.show()
        windows[0].requestActivate()
        testCase.tryCompare(AppState, "active", true, 3000)
    }
}
