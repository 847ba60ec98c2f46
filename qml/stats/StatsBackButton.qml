// The back control of the statistics and achievements screens: the back
// icon on a light-grey square, slightly larger under the mouse.
import QtQuick

AppBackButton {
    id: button

    property real ratio: 1.0

    x: 40 * ratio
    y: 40 * ratio
    width: 100 * ratio
    height: 100 * ratio
    padding: 12 * ratio
    scale: hovered ? 1.1 : 1.0
    Behavior on scale { NumberAnimation { duration: Theme.durationQuick } }

    background: Rectangle {
        radius: Theme.corner(button.ratio)
        color: "#d3d3d3"
        opacity: 0.6
    }
    contentItem: IconBadge {
        iconName: "back-square"
        iconScale: 0.8
    }
}
