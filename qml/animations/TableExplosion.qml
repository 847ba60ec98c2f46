// An explosion of the table: it plays its sound when set off and ends by
// itself after its lifetime. Setting it off again starts it afresh.
import QtQuick

ExplosionAnimation {
    id: explosion

    property url sound
    property int lifetimeMs: 2000

    function fire() {
        running = false
        running = true
        clip.play()
        lifetime.restart()
    }

    function stop() {
        lifetime.stop()
        running = false
    }

    Timer {
        id: lifetime
        interval: explosion.lifetimeMs
        onTriggered: explosion.stop()
    }

    EffectClip {
        id: clip
        source: explosion.sound
    }
}
