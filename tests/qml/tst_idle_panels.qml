// A popup's box (PanelBackground) draws its inside as an opaque plain
// rectangle, which the renderer draws without blending and which hides the
// dim and the screen under it without drawing them: the same picture as a
// plain rounded rectangle, and no opaque inside where the box is
// translucent. The avatar grid over such a box is a texture holding its
// colour, drawn without blending, with the same picture as when blended
// over it.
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

    // The selector on a popup's box, as the popups hold it (on whole
    // pixels).
    Component {
        id: selectorOnBoxComponent
        Rectangle {
            readonly property alias selector: boxSelector
            width: 400
            height: 300
            color: "#0a0a2e"
            PanelBackground {
                id: box
                x: 10
                y: 7
                width: 370
                height: 280
                color: "#1a1a1a"
                border.color: "gold"
                border.width: 2
                radius: 10
                AvatarSelector {
                    id: boxSelector
                    x: 12
                    y: 12
                    width: box.width - 24
                    height: box.height - 24
                    showBannerButton: false
                    backgroundColor: box.color
                }
            }
        }
    }

    // Text and a see-through box in a texture on whole pixels, as the
    // screens draw their still content over the stars.
    Component {
        id: layeredContentComponent
        Rectangle {
            readonly property alias content: layered
            width: 300
            height: 200
            color: "#0a0a2e"
            Item {
                id: layered
                x: 13
                y: 21
                width: 250
                height: 150
                layer.enabled: true
                Rectangle {
                    x: 10
                    y: 10
                    width: 200
                    height: 100
                    radius: 15
                    color: "#2a2a2a"
                    border.color: "gold"
                    border.width: 2
                    opacity: 0.5
                }
                Text {
                    x: 20
                    y: 30
                    text: "STATISTIQUES Règles"
                    font.pixelSize: 22
                    font.bold: true
                    color: "#FFD700"
                    style: Text.Outline
                    styleColor: "black"
                }
            }
        }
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

        // Every picture under item has loaded (the grid loads them in the
        // background).
        function allPicturesReady(item) {
            for (let i = 0; i < item.children.length; ++i) {
                const child = item.children[i]
                if (child.status !== undefined && child.source !== undefined && child.status !== Image.Ready)
                    return false
                if (!allPicturesReady(child))
                    return false
            }
            return true
        }

        // A layer drawn by a shader effect that does not blend: the renderer
        // draws it as opaque and skips what lies under it.
        function drawnOpaque(item) {
            if (!item.layer.enabled || !item.layer.effect)
                return false
            const effect = item.layer.effect.createObject(null)
            const blends = effect.blending
            effect.destroy()
            return blends === false
        }

        // On an opaque colour the avatar grid's texture holds that colour and
        // is drawn without blending; the picture is the one of the grid
        // blended over the box.
        function test_avatar_grid_drawn_opaque_on_its_box() {
            // The software renderer runs no shader: the grid is blended there.
            if (GraphicsInfo.api === GraphicsInfo.Software)
                skip("an OpenGL drawing (tst_views_idle_panels_opengl)")
            const scene = createTemporaryObject(selectorOnBoxComponent, root)
            const selector = scene.selector
            const frame = findChild(selector, "avatarGridFrame")
            verify(frame)
            verify(drawnOpaque(frame), "the grid's texture drawn without blending")
            compare(frame.width, selector.width)
            tryVerify(() => allPicturesReady(frame), 10000, "avatar pictures loaded")
            waitForRendering(scene)
            const opaque = grabImage(scene)
            // Held still by its popup, sampled texel for pixel.
            selector.still = true
            verify(!frame.layer.smooth)
            waitForRendering(scene)
            const sharp = grabImage(scene)

            selector.still = false
            selector.backgroundColor = "transparent"
            verify(!drawnOpaque(frame), "a transparent colour: blended as before")
            waitForRendering(scene)
            const blended = grabImage(scene)
            for (const drawn of [{ name: "opaque", image: opaque }, { name: "opaque, texel for pixel", image: sharp }]) {
                const difference = largestDifference(drawn.image, blended, scene.width, scene.height)
                verify(difference.value <= 1, drawn.name + ": largest difference " + difference.value
                       + "/255 at " + difference.where)
            }
        }

        // Sampled texel for pixel, a texture on whole pixels gives the
        // picture it gives smoothed (the screens switch to it while they
        // stand still).
        function test_texel_for_pixel_on_whole_pixels() {
            const scene = createTemporaryObject(layeredContentComponent, root)
            waitForRendering(scene)
            const smoothed = grabImage(scene)
            scene.content.layer.smooth = false
            waitForRendering(scene)
            const difference = largestDifference(smoothed, grabImage(scene), scene.width, scene.height)
            verify(difference.value <= 1, "largest difference " + difference.value + "/255 at " + difference.where)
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
