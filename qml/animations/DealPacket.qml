// A packet of two or three card backs thrown from the dealer to one seat: it
// waits its turn, takes off and fades out as it lands.
import QtQuick

Item {
    id: packet

    property int cardCount: 3
    property real cardOverlap: 0
    property int delay: 0
    property int flightMs: 500
    property point from
    property point to
    readonly property bool running: flight.running

    signal takingOff()

    // Waits, unseen, where it will take off.
    function launch() {
        flight.stop()
        opacity = 0
        x = from.x
        y = from.y
        flight.start()
    }

    function halt() {
        flight.stop()
        opacity = 0
    }

    opacity: 0

    Row {
        spacing: -packet.cardOverlap
        Repeater {
            model: 3
            delegate: Image {
                required property int index
                objectName: "packetCard" + index
                height: packet.height
                width: height * (implicitHeight > 0 ? implicitWidth / implicitHeight : 0.65)
                source: "qrc:/resources/cards/cards2/back.svg"
                sourceSize.height: height
                fillMode: Image.PreserveAspectFit
                visible: index < packet.cardCount
            }
        }
    }

    SequentialAnimation {
        id: flight
        PauseAnimation { duration: packet.delay }
        ScriptAction {
            script: {
                packet.opacity = 1
                packet.takingOff()
            }
        }
        ParallelAnimation {
            NumberAnimation { target: packet; property: "x"; from: packet.from.x; to: packet.to.x; duration: packet.flightMs; easing.type: Easing.OutCubic }
            NumberAnimation { target: packet; property: "y"; from: packet.from.y; to: packet.to.y; duration: packet.flightMs; easing.type: Easing.OutCubic }
            NumberAnimation { target: packet; property: "opacity"; from: 1; to: 0; duration: packet.flightMs; easing.type: Easing.InQuad }
        }
    }
}
