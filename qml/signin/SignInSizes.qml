// The scale of the sign-in screens, worked out once by the sign-in view from
// its size and handed to every screen: portrait screens are designed on a
// 600 x 1024 canvas, landscape ones on 1024 x 768.
import QtQuick

QtObject {
    property real width: 0
    property real height: 0
    // The window's own scale, for the screens sized after the window.
    property real windowMinRatio: minRatio

    readonly property bool isPortrait: height > width
    readonly property bool isLandscape: width > height
    readonly property size canvas: isPortrait ? Theme.portraitCanvas : Theme.menuCanvas
    readonly property real widthRatio: width / canvas.width
    readonly property real heightRatio: height / canvas.height
    readonly property real minRatio: Math.min(widthRatio, heightRatio)
    readonly property real formWidthRatio: isPortrait ? 0.85 : 0.4
    readonly property real formWidth: Math.min(width * formWidthRatio, 500 * widthRatio)
}
