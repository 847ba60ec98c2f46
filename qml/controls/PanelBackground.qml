// The box of a popup or panel: a rounded rectangle with its border. Its
// inside, away from the rounded corners, is drawn once more as a plain
// rectangle of the same colour, which the renderer draws without blending
// and which hides what lies under it without drawing it (the dim behind a
// popup, the screen under it): on a software renderer every blended layer
// costs its whole area on each frame that something behind it makes.
import QtQuick

Rectangle {
    id: panel

    Rectangle {
        objectName: "opaqueCore"
        readonly property real inset: Math.ceil(Math.max(panel.radius, panel.border.width))
        x: inset
        y: inset
        width: panel.width - 2 * inset
        height: panel.height - 2 * inset
        color: panel.color
        antialiasing: false
        // Only where the box is opaque (a box of one colour: the gradient
        // of a rectangle is not followed by bindings).
        visible: panel.color.a >= 1 && width > 0 && height > 0
    }
}
