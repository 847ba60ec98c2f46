// The back arrow at the top left of secondary screens.
import QtQuick

AppBackButton {
    id: button

    property real minRatio: 1.0

    x: 40 * minRatio
    y: 40 * minRatio
    width: 100 * minRatio
    height: 100 * minRatio
    padding: 12 * minRatio
    scale: hovered ? 1.1 : 1.0
    Behavior on scale { NumberAnimation { duration: Theme.durationBrief } }

    background: Rectangle {
        radius: Theme.corner(button.minRatio)
        color: Theme.textSoft
    }
    contentItem: IconBadge {
        iconName: "back-square"
        iconScale: 0.8
    }
}
