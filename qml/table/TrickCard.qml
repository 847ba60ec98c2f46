// A card of the trick in progress. A newly played card flies in from its
// player's side; the others sit at their places. When the trick is won,
// every card leaves toward the winner's side and fades out.
import QtQuick

Card {
    id: trickCard

    required property int index
    required property var modelData

    property real areaWidth: 0
    property real areaHeight: 0
    property int side: 0
    property int winnerSide: -1
    // Set once, when the card is made: it is the one just played.
    property bool isNew: false

    readonly property real cx: areaWidth / 2
    readonly property real cy: areaHeight / 2
    readonly property real w: width
    readonly property real h: height

    readonly property var finalPlaces: [
        Qt.point(cx - w / 2, cy - 0.26 * h),
        Qt.point(cx - w / 2 - 0.7 * w, cy - 0.5 * h),
        Qt.point(cx - w / 2, cy - 0.77 * h),
        Qt.point(cx - w / 2 + 0.7 * w, cy - 0.5 * h)
    ]
    readonly property var finalRotations: [5, 100, -10, -100]
    readonly property var startPlaces: [
        Qt.point(cx - w / 2, areaHeight + h),
        Qt.point(-2 * w, cy - h / 2),
        Qt.point(cx - w / 2, -2 * h),
        Qt.point(areaWidth + 2 * w, cy - h / 2)
    ]
    readonly property var startRotations: [180, 270, 180, -270]
    readonly property var exitPlaces: [
        Qt.point(cx - w / 2, areaHeight + 2 * h),
        startPlaces[1], startPlaces[2], startPlaces[3]
    ]

    function placeOf(places: var, s: int): point {
        return places[s >= 0 && s < 4 ? s : 0]
    }

    signal entering()

    value: modelData.value ?? 7
    suit: modelData.suit ?? 3
    isAtout: modelData.isAtout ?? false
    faceUp: true
    enabled: false
    x: placeOf(finalPlaces, side).x
    y: placeOf(finalPlaces, side).y
    rotation: finalRotations[side] ?? 0

    states: [
        State {
            name: "start"
            PropertyChanges {
                trickCard.x: trickCard.placeOf(trickCard.startPlaces, trickCard.side).x
                trickCard.y: trickCard.placeOf(trickCard.startPlaces, trickCard.side).y
                trickCard.rotation: trickCard.startRotations[trickCard.side] ?? 0
                trickCard.opacity: 0
            }
        },
        State {
            name: "placed"
        },
        State {
            name: "won"
            PropertyChanges {
                trickCard.x: trickCard.placeOf(trickCard.exitPlaces, trickCard.winnerSide).x
                trickCard.y: trickCard.placeOf(trickCard.exitPlaces, trickCard.winnerSide).y
                trickCard.opacity: 0
            }
        }
    ]

    transitions: [
        Transition {
            from: "start"
            to: "placed"
            NumberAnimation { properties: "x,y,rotation"; duration: 600; easing.type: Easing.OutCubic }
            NumberAnimation { property: "opacity"; duration: Theme.durationLong; easing.type: Easing.InOutQuad }
        },
        Transition {
            to: "won"
            NumberAnimation { properties: "x,y"; duration: 800; easing.type: Easing.InCubic }
            NumberAnimation { properties: "rotation"; duration: 600; easing.type: Easing.OutCubic }
            NumberAnimation { property: "opacity"; duration: 800; easing.type: Easing.InOutQuad }
        }
    ]

    onWinnerSideChanged: {
        if (winnerSide >= 0)
            state = "won"
    }

    // Places a card at once, or sends the one just played on its way.
    function start(justPlayed: bool) {
        isNew = justPlayed
        if (isNew) {
            state = "start"
            launch.start()
        } else {
            state = "placed"
        }
    }

    function sendIn() {
        if (state === "start")
            state = "placed"
    }

    // Two short steps: the card is set at its start (and heard), then sent.
    SequentialAnimation {
        id: launch
        PauseAnimation { duration: 10 }
        ScriptAction { script: trickCard.entering() }
        PauseAnimation { duration: 10 }
        ScriptAction { script: trickCard.sendIn() }
    }
}
