// An explosion with a word in its heart: two shock rings, coloured particles
// and white sparks flying out, a white flash, and the word slamming in over a
// breathing glow. Everything shows and plays while running is true.
import QtQuick

Item {
    id: explosion
    objectName: "explosion"

    property string text: qsTr("EXPLOSION !")
    property color mainColor: "#FF8800"
    property color secondaryColor: "#FFAA00"
    property color particleColor1: "#FF4400"
    property color particleColor2: "#FF8800"
    property color particleColor3: "#FFCC00"
    property bool running: false
    // Size unit of the particles and sparks.
    property real minRatio: 1.0

    readonly property int particleCount: 24
    readonly property int sparkCount: 16
    readonly property alias word: word
    readonly property alias ring1: ring1
    readonly property alias centralFlash: centralFlash

    readonly property bool canAnimate: (parent ? parent.visible : false) && AppState.active
                                       && Window.visibility !== Window.Hidden
                                       && Window.visibility !== Window.Minimized
    // Loops run only while the effect can be seen.
    readonly property bool live: running && canAnimate

    visible: live

    function burst() {
        blast.stop()
        entrance.stop()
        for (let i = 0; i < particles.count; ++i)
            (particles.itemAt(i) as ExplosionParticle).reset()
        for (let i = 0; i < sparks.count; ++i)
            (sparks.itemAt(i) as ExplosionParticle).reset()
        for (const ring of [ring1, ring2]) {
            ring.width = 0
            ring.opacity = 0
        }
        centralFlash.width = 0
        word.scale = 3
        word.opacity = 0
        glow.opacity = 0
        blast.start()
        entrance.start()
        for (let i = 0; i < particles.count; ++i)
            (particles.itemAt(i) as ExplosionParticle).launch()
        for (let i = 0; i < sparks.count; ++i)
            (sparks.itemAt(i) as ExplosionParticle).launch()
    }

    function halt() {
        blast.stop()
        entrance.stop()
        ring1.width = 0
        ring2.width = 0
        for (let i = 0; i < particles.count; ++i)
            (particles.itemAt(i) as ExplosionParticle).halt()
        for (let i = 0; i < sparks.count; ++i)
            (sparks.itemAt(i) as ExplosionParticle).halt()
    }

    onLiveChanged: {
        if (live)
            burst()
        else
            halt()
    }

    component ShockRing: Rectangle {
        x: (explosion.width - width) / 2
        y: (explosion.height - height) / 2
        height: width
        radius: width / 2
        color: "transparent"
        opacity: 0
    }

    ShockRing { id: ring1; objectName: "shockRing1"; border.color: explosion.mainColor; border.width: 15 }
    ShockRing { id: ring2; objectName: "shockRing2"; border.color: explosion.secondaryColor; border.width: 10 }

    Repeater {
        id: particles
        model: explosion.particleCount
        delegate: ExplosionParticle {
            required property int index
            area: explosion
            angle: index / explosion.particleCount * 2 * Math.PI
            minSpeed: 0.3
            maxSpeed: 0.7
            minSize: 8 * explosion.minRatio
            maxSize: 20 * explosion.minRatio
            color: [explosion.particleColor1, explosion.particleColor2, explosion.particleColor3][index % 3]
        }
    }

    Repeater {
        id: sparks
        model: explosion.sparkCount
        delegate: ExplosionParticle {
            required property int index
            area: explosion
            isSpark: true
            angle: index / explosion.sparkCount * 2 * Math.PI
            angleJitter: 0.5
            minSpeed: 0.15
            maxSpeed: 0.4
            minSize: 4 * explosion.minRatio
            maxSize: 10 * explosion.minRatio
            color: "white"
        }
    }

    Rectangle {
        id: centralFlash
        x: (explosion.width - width) / 2
        y: (explosion.height - height) / 2
        width: 0
        height: width
        radius: width / 2
        color: "white"
        opacity: 0
    }

    Rectangle {
        id: glow
        objectName: "explosionGlow"
        anchors.centerIn: word
        width: word.paintedWidth * 1.4
        height: word.paintedHeight * 1.6
        radius: 20
        color: explosion.mainColor
        opacity: 0
    }

    // The word's drop shadow, then the word.
    Text {
        anchors.centerIn: word
        anchors.horizontalCenterOffset: 4
        anchors.verticalCenterOffset: 4
        text: word.text
        font: word.font
        color: "#40000000"
        scale: word.scale
        opacity: word.opacity
    }

    Text {
        id: word
        objectName: "explosionText"
        anchors.centerIn: parent
        text: explosion.text
        font.bold: true
        font.pixelSize: Math.max(1, 0.28 * explosion.height)
        color: explosion.mainColor
        style: Text.Outline
        styleColor: "black"
        scale: 3
        opacity: 0
    }

    ParallelAnimation {
        id: blast
        // First shock ring. Once faded out, each ring goes back to nothing:
        // the software renderer keeps a picture of a rounded rectangle at
        // its size, over a megapixel for a ring this wide.
        SequentialAnimation {
            ParallelAnimation {
                NumberAnimation { target: ring1; property: "width"; from: 0; to: 1.5 * explosion.width; duration: 600; easing.type: Easing.OutQuad }
                NumberAnimation { target: ring1; property: "opacity"; from: 1; to: 0; duration: 600; easing.type: Easing.OutQuad }
                NumberAnimation { target: ring1; property: "border.width"; from: 15; to: 2; duration: 600; easing.type: Easing.OutQuad }
            }
            PropertyAction { target: ring1; property: "width"; value: 0 }
        }
        // Second shock ring, 100 ms later.
        SequentialAnimation {
            PauseAnimation { duration: 100 }
            ParallelAnimation {
                NumberAnimation { target: ring2; property: "width"; from: 0; to: 1.3 * explosion.width; duration: 500; easing.type: Easing.OutQuad }
                NumberAnimation { target: ring2; property: "opacity"; from: 0.8; to: 0; duration: 500; easing.type: Easing.OutQuad }
                NumberAnimation { target: ring2; property: "border.width"; from: 10; to: 1; duration: 500; easing.type: Easing.OutQuad }
            }
            PropertyAction { target: ring2; property: "width"; value: 0 }
        }
        // Central flash.
        NumberAnimation { target: centralFlash; property: "width"; from: 0; to: 0.8 * explosion.height; duration: 150; easing.type: Easing.OutQuad }
        NumberAnimation { target: centralFlash; property: "opacity"; from: 1; to: 0; duration: 300; easing.type: Easing.OutQuad }
    }

    // The word slams in, then pulses; the glow rises after 100 ms, then
    // breathes. Both loops end with the effect.
    ParallelAnimation {
        id: entrance
        SequentialAnimation {
            ParallelAnimation {
                SequentialAnimation {
                    NumberAnimation { target: word; property: "scale"; from: 3; to: 0.9; duration: 200 }
                    NumberAnimation { target: word; property: "scale"; from: 0.9; to: 1.1; duration: 150 }
                    NumberAnimation { target: word; property: "scale"; from: 1.1; to: 1; duration: 100 }
                }
                NumberAnimation { target: word; property: "opacity"; from: 0; to: 1; duration: 150 }
            }
            SequentialAnimation {
                loops: Animation.Infinite
                NumberAnimation { target: word; property: "scale"; from: 1; to: 1.05; duration: 400 }
                NumberAnimation { target: word; property: "scale"; from: 1.05; to: 1; duration: 400 }
            }
        }
        SequentialAnimation {
            PauseAnimation { duration: 100 }
            NumberAnimation { target: glow; property: "opacity"; from: 0; to: 0.3; duration: 200 }
            SequentialAnimation {
                loops: Animation.Infinite
                NumberAnimation { target: glow; property: "opacity"; from: 0.3; to: 0.15; duration: 500 }
                NumberAnimation { target: glow; property: "opacity"; from: 0.15; to: 0.3; duration: 500 }
            }
        }
    }
}
