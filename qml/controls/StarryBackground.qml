// The night sky behind most screens: twinkling white dots on a dark blue.
import QtQuick
import QtQuick.Controls

Rectangle {
    id: sky

    property color backgroundColor: Theme.night
    property int starCount: 80
    property real minRatio: 1.0
    // The stars move only while they can be seen: not on a screen the stack
    // has hidden, not under a view that covers the sky, not while the
    // application is in the background. A running animation keeps the whole
    // window redrawing at the display's rate.
    readonly property bool twinkling: visible && AppState.active
    // The screen the sky is drawn for; a screen on a stack inside another
    // screen (the sign-in pages) also needs that host on top of its stack.
    property Item screen: parent
    readonly property Item host: screen && screen.StackView.view ? screen.StackView.view.parent : null
    readonly property bool hostStill: !host || !host.StackView.view || host.StackView.status === StackView.Active
    // The screen stands on top of its stack(s), not sliding: its textures
    // then lie on whole pixels and may be sampled one texel per pixel, the
    // same picture at a quarter of the texel reads of smoothing (which a
    // software renderer pays on every frame of the stars).
    readonly property bool screenStill: hostStill && !!screen && !!screen.StackView.view
                                        && screen.StackView.status === StackView.Active
    // Under a screen that stands still on top of its stack lies only the
    // window's own clear: when that is the sky's colour, the sky leaves its
    // fill to it, one full-window fill less on every frame of the stars.
    // While the stack moves, or over anything else, the sky is filled.
    readonly property bool filled: !(screenStill && Window.window
                                     && Qt.colorEqual(Window.window.color, backgroundColor))

    anchors.fill: parent
    color: filled ? backgroundColor : "transparent"

    Repeater {
        model: sky.starCount

        Rectangle {
            id: star

            // Drawn once per star.
            readonly property real fx: Math.random()
            readonly property real fy: Math.random()
            readonly property real side: (1 + Math.random() * 2) * sky.minRatio
            readonly property int delay: Math.floor(Math.random() * 2000)
            readonly property int brighten: 1000 + Math.random() * 1000
            readonly property int dim: 1000 + Math.random() * 1000

            x: fx * sky.width
            y: fy * sky.height
            width: side
            height: side
            radius: side / 2
            color: "white"
            opacity: 0.3

            SequentialAnimation {
                running: sky.twinkling
                loops: Animation.Infinite
                PauseAnimation { duration: star.delay }
                NumberAnimation { target: star; property: "opacity"; to: 0.8; duration: star.brighten }
                NumberAnimation { target: star; property: "opacity"; to: 0.3; duration: star.dim }
            }
        }
    }
}
