// A countdown bar: a dark track with a gold rim, filled in proportion to the
// time left, its colour turning orange then red near the end.
import QtQuick

Rectangle {
    id: bar

    property real remaining: 0
    property real total: 1
    property real orangeAt: 10
    property real redAt: 5

    radius: height / 2
    color: Theme.disabledFill
    border.width: 2
    border.color: Theme.gold

    Rectangle {
        objectName: "timeBarFill"
        x: bar.border.width
        y: bar.border.width
        height: bar.height - 2 * bar.border.width
        width: Math.max(0, (bar.width - 2 * bar.border.width) * Math.min(1, bar.remaining / Math.max(1, bar.total)))
        radius: height / 2
        color: bar.remaining <= bar.redAt ? "#ff3333" : bar.remaining <= bar.orangeAt ? "#ffaa00" : Theme.success

        Behavior on width {
            NumberAnimation { duration: Theme.durationMedium }
        }
        Behavior on color {
            ColorAnimation { duration: Theme.durationMedium }
        }
    }
}
