// One screen of the sign-in flow: starry sky, an optional back button and a
// centred, scrollable form column.
import QtQuick
import QtQuick.Controls

Item {
    id: page

    property SignInSizes sizes: SignInSizes { width: page.width; height: page.height }
    readonly property real minRatio: sizes.minRatio
    readonly property real widthRatio: sizes.widthRatio
    readonly property real heightRatio: sizes.heightRatio
    readonly property bool isPortrait: sizes.isPortrait
    readonly property real windowMinRatio: sizes.windowMinRatio
    property real formWidth: sizes.formWidth
    readonly property alias flickable: flick
    property bool showBack: true
    property real topMargin: 60 * minRatio
    property real spacing: 20 * minRatio
    default property alias content: form.data

    signal back()

    StarryBackground {
        id: sky
        minRatio: page.minRatio
    }

    Flickable {
        id: flick
        anchors.fill: parent
        contentWidth: width
        contentHeight: Math.max(height, form.height + page.topMargin + 40 * page.minRatio)
        boundsBehavior: Flickable.StopAtBounds
        clip: true
        // The longer forms run below the fold at the window's first size:
        // a gold bar stays in sight whenever there is more to scroll to.
        ScrollBar.vertical: ScrollBar {
            id: scrollBar
            objectName: "formScrollBar"
            policy: flick.contentHeight > flick.height ? ScrollBar.AlwaysOn : ScrollBar.AlwaysOff
            width: 12 * Math.max(page.minRatio, 0.75)
            contentItem: Rectangle {
                implicitWidth: scrollBar.width
                radius: width / 2
                color: Theme.gold
                opacity: scrollBar.pressed ? 1 : (scrollBar.hovered ? 0.8 : 0.6)
            }
        }

        // Drawn once into a texture and redrawn only when something in it
        // changes: the stars behind make the window repaint every frame,
        // and shading every glyph of the form again each time costs more
        // than the sky itself. Whole pixels keep the texture sharp.
        Column {
            id: form
            width: Math.round(page.formWidth)
            x: Math.round((flick.width - width) / 2)
            y: Math.round(page.topMargin)
            spacing: page.spacing
            layer.enabled: GraphicsInfo.api !== GraphicsInfo.Software
            // One texel per pixel while the page stands still on a whole
            // pixel, smoothed while it slides or between two pixels.
            layer.smooth: !(sky.screenStill && flick.contentY === Math.round(flick.contentY))
        }
    }

    ScreenBackButton {
        objectName: "backButton"
        visible: page.showBack
        minRatio: page.minRatio
        onClicked: page.back()
    }
}
