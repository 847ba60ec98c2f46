// The main menu's twenty suit icons falling, swaying and turning behind its
// controls, with the sizes, opacities and timings the menu is described with.
import QtQuick

Item {
    id: field

    property real minRatio: 1.0

    Repeater {
        model: 20

        Image {
            id: suit
            required property int index
            readonly property real baseX: index < 10
                ? (0.23 * field.width / 10) * index + (index * 37 % 30)
                : 0.66 * field.width + (0.23 * field.width / 10) * (index - 10) + (index * 37 % 30)
            readonly property real startY: -150 - (index % 5) * 50
            property real sway: 0

            source: "qrc:/floor/" + ["heart", "clover", "diamond", "spade"][index % 4] + ".svg"
            width: (40 + (index % 5) * 12) * field.minRatio
            height: width
            sourceSize.width: width
            sourceSize.height: height
            opacity: 0.2 + (index % 3) * 0.05
            x: baseX + sway
            y: startY

            SequentialAnimation on sway {
                loops: Animation.Infinite
                NumberAnimation { to: 40 * field.minRatio; duration: 2500 + (suit.index % 4) * 500 }
                NumberAnimation { to: 0; duration: 2500 + (suit.index % 4) * 500 }
            }
            SequentialAnimation on y {
                loops: Animation.Infinite
                PauseAnimation { duration: (suit.index * 300) % 2000 + 1 }
                NumberAnimation { from: suit.startY; to: field.height + 150; duration: 13000 + (suit.index % 8) * 3000 }
            }
            RotationAnimation on rotation {
                loops: Animation.Infinite
                from: (suit.index * 37) % 360
                to: (suit.index * 37) % 360 + 360
                duration: 20000 + (suit.index % 5) * 3000
            }
        }
    }
}
