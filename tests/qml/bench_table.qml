// Benchmark, not a test: the client's CPU time over a whole training game
// played through the table, its CPU use while the table waits for the
// player's card, and its resident memory at the end. Run by the
// table_benchmark target; prints one "table benchmark:" line per figure.
import QtQuick
import QtTest

TableTestCase {
    name: "TableBenchmark"

    // The server gives a player 15 s for a card and shows the warning clock
    // for the last 4: the idle window sits between the two.
    readonly property int idleWindowMs: 8000

    // Frames the window draws: an idle table should draw only when the
    // turn gauge moves.
    SignalSpy {
        id: frames
        signalName: "frameSwapped"
    }

    function report(what, value) {
        console.log("table benchmark: " + what + " " + value)
    }

    function test_whole_game_and_idle_turn() {
        const startCpu = backend.processCpuSeconds()
        startTraining(0)
        const tableCpu = backend.processCpuSeconds()
        let idleMeasured = false
        playToTheEnd(() => {
            if (!idleMeasured && myTurnToPlay() && gameModel.playTimeRemaining >= 13) {
                // Let the card that was just played settle, then wait.
                wait(500)
                const before = backend.processCpuSeconds()
                const startedAt = Date.now()
                frames.target = window
                frames.clear()
                wait(idleWindowMs)
                const elapsed = (Date.now() - startedAt) / 1000
                report("idle turn CPU %", (100 * (backend.processCpuSeconds() - before) / elapsed).toFixed(1))
                report("idle turn frames a second", (frames.count / elapsed).toFixed(1))
                frames.target = null
                idleMeasured = true
            }
            coincheStep()
        }, 400000)
        const endCpu = backend.processCpuSeconds()
        verify(idleMeasured, "an idle turn was measured")
        report("CPU s from the menu to the table", (tableCpu - startCpu).toFixed(2))
        report("CPU s for the game", (endCpu - tableCpu).toFixed(2))
        report("resident KiB at the end", backend.residentKb())
        report("peak resident KiB", backend.peakResidentKb())
        checkGameOverAndLeave()
    }
}
