// A stopwatch on the clock that drives the views' timers and animations.
// Under Xvfb that clock runs ahead of the wall clock, so a test that checks
// how long something lasts reads this clock rather than sleeping: it waits
// for elapsed to reach a point (tryVerify) and reads it when an event comes.
import QtQuick

Item {
    id: clock

    property real elapsed: 0

    function restart() {
        run.restart()
    }

    NumberAnimation {
        id: run
        target: clock
        property: "elapsed"
        from: 0
        to: 3600000
        duration: 3600000
    }
}
