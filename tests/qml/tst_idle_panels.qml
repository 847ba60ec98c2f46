// A popup's box (PanelBackground) draws its inside as an opaque plain
// rectangle, which the renderer draws without blending and which hides the
// dim and the screen under it without drawing them: the same picture as a
// plain rounded rectangle, and no opaque inside where the box is
// translucent.
import QtQuick
import QtTest
import "qrc:/qml"

Item {
    id: root
    width: 400
    height: 300

    // A popup's box over a dim, drawn as a plain rounded rectangle or with
    // an opaque inside.
    Component {
        id: boxComponent
        Rectangle {
            readonly property alias box: panel
            readonly property alias plain: plainBox
            width: 300
            height: 200
            color: "#0a0a2e"
            Rectangle {
                anchors.fill: parent
                color: "#80000000"
            }
            Rectangle {
                id: plainBox
                x: 20.5
                y: 15.25
                width: 211.7
                height: 150.4
                color: "#1a1a1a"
                border.color: "gold"
                border.width: 2.4
                radius: 9.6
            }
            PanelBackground {
                id: panel
                x: plainBox.x
                y: plainBox.y
                width: plainBox.width
                height: plainBox.height
                color: plainBox.color
                border.color: plainBox.border.color
                border.width: plainBox.border.width
                radius: plainBox.radius
                visible: false
            }
        }
    }

    Component {
        id: selectorComponent
        AvatarSelector { width: 600; height: 450; showBannerButton: true }
    }

    TestCase {
        name: "IdlePanels"
        when: windowShown

        function largestDifference(first, second, width, height) {
            let worst = 0
            let where = ""
            for (let y = 0; y < height; ++y) {
                for (let x = 0; x < width; ++x) {
                    const a = first.pixel(x, y)
                    const b = second.pixel(x, y)
                    const difference = Math.max(Math.abs(a.r - b.r), Math.abs(a.g - b.g), Math.abs(a.b - b.b))
                    if (difference > worst) {
                        worst = difference
                        where = x + "," + y
                    }
                }
            }
            return { value: Math.round(worst * 255), where: where }
        }

        function opaqueCore(panel) {
            for (let i = 0; i < panel.children.length; ++i) {
                if (panel.children[i].objectName === "opaqueCore")
                    return panel.children[i]
            }
            return null
        }

        // The inside is drawn by a plain rectangle the renderer takes as
        // opaque (no smoothing, one opaque colour) and which stays clear of
        // the rounded corners and the border.
        function test_box_inside_drawn_opaque() {
            const scene = createTemporaryObject(boxComponent, root)
            const panel = scene.box
            const core = opaqueCore(panel)
            verify(core, "an opaque inside")
            panel.visible = true
            verify(core.visible)
            verify(!core.antialiasing, "not smoothed: smoothed edges are blended")
            verify(Qt.colorEqual(core.color, panel.color))
            verify(core.x >= panel.radius && core.y >= panel.radius, "clear of the corners")
            verify(core.x + core.width <= panel.width - panel.radius
                   && core.y + core.height <= panel.height - panel.radius, "clear of the corners")
            verify(core.width * core.height > 0.7 * panel.width * panel.height, "most of the box")
        }

        function test_box_looks_like_a_plain_rounded_rectangle() {
            const scene = createTemporaryObject(boxComponent, root)
            waitForRendering(scene)
            const plain = grabImage(scene)
            scene.plain.visible = false
            scene.box.visible = true
            waitForRendering(scene)
            const difference = largestDifference(plain, grabImage(scene), scene.width, scene.height)
            verify(difference.value <= 1, "largest difference " + difference.value + "/255 at " + difference.where)
        }

        // The banner list's panel hides the avatar grid and the dims under
        // it; its title and list are drawn over it.
        function test_banner_list_panel_opaque() {
            const selector = createTemporaryObject(selectorComponent, root)
            selector.bannerListOpen = true
            const list = findChild(selector, "bannerList")
            verify(list && list.visible)
            const core = findChild(list, "opaqueCore")
            verify(core && core.visible, "an opaque inside under the list")
            verify(core.width * core.height > 0.4 * list.width * list.height, "most of the list's panel")
            verify(findChild(list, "noBannerRow").visible, "the list over it")
        }

        function test_no_opaque_inside_for_a_translucent_box() {
            const scene = createTemporaryObject(boxComponent, root)
            const panel = scene.box
            panel.visible = true
            panel.color = "#cc1a1a1a"
            verify(!opaqueCore(panel).visible, "a translucent box")
            panel.color = "#1a1a1a"
            verify(opaqueCore(panel).visible)
        }
    }
}
