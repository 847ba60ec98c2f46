// The views on Qt Quick's software renderer (what the application draws
// with where OpenGL is only a software rasterizer), which runs no shader:
// the avatars and the felt come already cut to their rounded shapes instead
// of masked, and the still content is drawn as such, not through a texture.
import QtQuick
import QtTest
import "qrc:/qml"

Rectangle {
    id: root
    width: 640
    height: 420
    color: "black"

    Component {
        id: avatarComponent
        AvatarPicture { x: 20; y: 20; width: 96; height: 96; avatar: "avataaars3.svg" }
    }

    Component {
        id: feltComponent
        TableFelt { x: 20; y: 20; width: 500; height: 300 }
    }

    Component {
        id: welcomeComponent
        WelcomeScreen { anchors.fill: parent }
    }

    TestCase {
        name: "SoftwareDrawing"
        when: windowShown

        function brightness(image, x, y) {
            const c = image.pixel(x, y)
            return c.r + c.g + c.b
        }

        function test_runsOnTheSoftwareRenderer() {
            compare(root.GraphicsInfo.api, GraphicsInfo.Software)
        }

        function test_avatarIsDrawnRound() {
            const avatar = createTemporaryObject(avatarComponent, root)
            tryCompare(avatar, "status", Image.Ready)
            verify(!avatar.masked)
            waitForRendering(root)
            const image = grabImage(root)
            // Its middle is drawn, the corner of its square is not.
            verify(brightness(image, 20 + 48, 20 + 70) > 0.3)
            compare(brightness(image, 20 + 3, 20 + 3), 0)
        }

        function test_feltIsDrawnRound() {
            const felt = createTemporaryObject(feltComponent, root)
            verify(!felt.masked)
            waitForRendering(root)
            tryVerify(function() {
                const image = grabImage(root)
                // The galaxy fills the middle, not the plain green under it;
                // the rounded corner leaves the corner of its box to the
                // black behind (the rim lies just outside the felt).
                let galaxy = 0
                for (let x = 150; x <= 350; x += 50) {
                    for (let y = 100; y <= 200; y += 25) {
                        if (!Qt.colorEqual(image.pixel(20 + x, 20 + y), "#1a3d0f"))
                            ++galaxy
                    }
                }
                return galaxy > 20 && brightness(image, 20 + 5, 20 + 5) === 0
            })
        }

        function test_stillContentIsNotLayered() {
            const screen = createTemporaryObject(welcomeComponent, root)
            const form = screen.flickable.contentItem.children[0]
            verify(form.children.length > 0)
            compare(form.layer.enabled, false)
            waitForRendering(root)
            // The title is drawn in gold all the same.
            const image = grabImage(root)
            let gold = 0
            for (let x = 0; x < root.width; x += 2) {
                for (let y = 0; y < root.height / 2; y += 2) {
                    const c = image.pixel(x, y)
                    if (c.r > 0.8 && c.g > 0.6 && c.b < 0.3)
                        ++gold
                }
            }
            verify(gold > 50, "gold pixels of the title: " + gold)
        }
    }
}
