// A player's emoji reaction beside their avatar, shown for 2.5 s; a new one
// on the same seat replaces it and starts the time again.
import QtQuick

AnimatedImage {
    id: reaction

    function show(source: url, at: point) {
        x = at.x
        y = at.y
        reaction.source = ""
        reaction.source = source
        visible = true
        currentFrame = 0
        playing = true
        hideTimer.restart()
    }

    visible: false
    playing: visible
    fillMode: Image.PreserveAspectFit
    z: 150

    Timer {
        id: hideTimer
        interval: 2500
        onTriggered: reaction.visible = false
    }
}
