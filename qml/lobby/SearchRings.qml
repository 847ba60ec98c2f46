// The matchmaking screen's search animation: three green rings swelling
// and fading one after the other around a turning planet.
import QtQuick

Item {
    id: rings

    property real ratio: 1.0
    property bool running: true

    width: 300 * ratio
    height: width

    Repeater {
        model: 3

        Rectangle {
            id: ring
            required property int index
            anchors.centerIn: parent
            width: [270, 210, 150][index] * rings.ratio
            height: width
            radius: width / 2
            color: "transparent"
            border.color: Theme.success
            border.width: 5 * rings.ratio
            opacity: 0

            // Each ring starts index × 400 ms after the first, then pulses
            // endlessly.
            Timer {
                interval: ring.index * 400 + 1
                running: rings.running
                onTriggered: pulse.start()
            }

            ParallelAnimation {
                id: pulse
                loops: Animation.Infinite
                onStopped: ring.opacity = 0
                SequentialAnimation {
                    NumberAnimation { target: ring; property: "opacity"; from: 0; to: 1; duration: 600 }
                    NumberAnimation { target: ring; property: "opacity"; to: 0; duration: 600 }
                }
                NumberAnimation { target: ring; property: "scale"; from: 1; to: 1.2; duration: 1200 }
            }

            Connections {
                target: rings
                function onRunningChanged() {
                    if (!rings.running)
                        pulse.stop()
                }
            }
        }
    }

    Image {
        anchors.centerIn: parent
        source: "qrc:/resources/icons/saturn.svg"
        width: 150 * rings.ratio
        height: width
        sourceSize.width: width
        sourceSize.height: height

        RotationAnimation on rotation {
            running: rings.running
            from: 0
            to: 360
            duration: 3000
            loops: Animation.Infinite
        }
    }
}
