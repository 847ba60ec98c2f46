// The flying saucer between two manches: it comes down over the table,
// lights its beam, sums up the manche that ended (when there was a contract)
// and announces the next one, then flies away. It covers the table area.
import QtQuick
import QtQuick.Shapes

Item {
    id: ufo
    objectName: "ufoNewMancheAnimation"

    property int lastBidderIndex: -1
    property int bidValue: 0
    property bool contractSuccess: true
    property int pointsRealisesTeam1: 0
    property int pointsRealisesTeam2: 0
    property int scoreMancheTeam1: 0
    property int scoreMancheTeam2: 0
    // Size unit.
    property real minRatio: 1.0
    // The local player's seat: the recap is told from that side.
    property int localPosition: 0
    // What the saucer announces as it leaves; after the game's last manche
    // the table sets the game's end instead of a new manche.
    property string closingText: qsTr("NOUVELLE MANCHE")

    readonly property real s: minRatio
    readonly property bool hasRecap: lastBidderIndex >= 0
    readonly property bool weAreTeam1: localPosition % 2 === 0
    readonly property bool weAttacked: localPosition % 2 === lastBidderIndex % 2
    readonly property int ourPoints: weAreTeam1 ? pointsRealisesTeam1 : pointsRealisesTeam2
    readonly property int theirPoints: weAreTeam1 ? pointsRealisesTeam2 : pointsRealisesTeam1
    readonly property int ourScore: weAreTeam1 ? scoreMancheTeam1 : scoreMancheTeam2
    readonly property int theirScore: weAreTeam1 ? scoreMancheTeam2 : scoreMancheTeam1
    // The manche went our way: we made our contract or they failed theirs.
    readonly property bool goodForUs: weAttacked === contractSuccess
    readonly property string resultTitle: weAttacked ? (contractSuccess ? qsTr("Contrat rempli !") : qsTr("Vous chutez !"))
                                                     : (contractSuccess ? qsTr("Ils remplissent !") : qsTr("Ils chutent !"))
    readonly property color resultColor: goodForUs ? "#00ff88" : "#ff4444"
    readonly property string pointsLine: goodForUs ? qsTr("Vous marquez %1 pts").arg(ourScore)
                                                   : qsTr("Ils marquent %1 pts").arg(theirScore)

    property real beamHeight: 0
    readonly property real beamTopWidth: 70 * s
    readonly property real beamBottomWidth: 350 * s
    readonly property bool running: sequence.running
    readonly property alias saucer: saucer
    readonly property alias beam: beamShape
    readonly property alias scoresSection: scoresSection
    readonly property alias resultSection: resultSection
    readonly property alias announce: announce

    readonly property bool canAnimate: (parent ? parent.visible : false) && AppState.active
                                       && Window.visibility !== Window.Hidden
                                       && Window.visibility !== Window.Minimized

    signal animationFinished()

    visible: false

    function start() {
        sequence.stop()
        if (!canAnimate) {
            // Nothing can be seen: the manche change is not held up.
            finish()
            return
        }
        saucer.y = -saucer.height
        saucer.opacity = 1
        beamShape.opacity = 0
        beamHeight = 0
        for (const section of [scoresSection, resultSection]) {
            section.opacity = 0
            section.scale = 0.8
        }
        announce.opacity = 0
        announce.scale = 0.5
        visible = true
        clip.play()
        sequence.start()
    }

    function stop() {
        sequence.stop()
        clip.stop()
        visible = false
    }

    function finish() {
        visible = false
        animationFinished()
    }

    // Seen no more mid-flight: the saucer leaves at once, so that nothing it
    // holds back stays held.
    onCanAnimateChanged: {
        if (!canAnimate && sequence.running) {
            sequence.stop()
            clip.stop()
            finish()
        }
    }

    EffectClip {
        id: clip
        source: "qrc:/resources/sons/ufo-flying.wav"
    }

    SequentialAnimation {
        id: sequence

        // Descent.
        NumberAnimation {
            target: saucer; property: "y"; from: -saucer.height; to: 0.085 * ufo.height
            duration: 800; easing.type: Easing.OutCubic
        }
        // Beam.
        ParallelAnimation {
            NumberAnimation { target: beamShape; property: "opacity"; from: 0; to: 1; duration: 300; easing.type: Easing.OutQuad }
            NumberAnimation { target: ufo; property: "beamHeight"; from: 0; to: 250 * ufo.s; duration: 500; easing.type: Easing.OutQuad }
        }
        PauseAnimation { duration: 100 }
        // The recap, skipped (no time at all) without a contract.
        SequentialAnimation {
            SectionEntrance { section: scoresSection }
            PauseAnimation { duration: ufo.hasRecap ? 1200 : 0 }
            SectionEntrance { section: resultSection }
            PauseAnimation { duration: ufo.hasRecap ? 1500 : 0 }
            ParallelAnimation {
                NumberAnimation { target: scoresSection; property: "opacity"; to: 0; duration: ufo.hasRecap ? 300 : 0 }
                NumberAnimation { target: resultSection; property: "opacity"; to: 0; duration: ufo.hasRecap ? 300 : 0 }
            }
        }
        // "NOUVELLE MANCHE".
        ParallelAnimation {
            NumberAnimation { target: announce; property: "opacity"; from: 0; to: 1; duration: 400; easing.type: Easing.OutQuad }
            NumberAnimation { target: announce; property: "scale"; from: 0.5; to: 1; duration: 500; easing.type: Easing.OutBack }
        }
        PauseAnimation { duration: 1500 }
        // Departure.
        ParallelAnimation {
            NumberAnimation { target: beamShape; property: "opacity"; to: 0; duration: 300 }
            NumberAnimation { target: ufo; property: "beamHeight"; to: 0; duration: 300 }
            NumberAnimation { target: announce; property: "opacity"; to: 0; duration: 300 }
        }
        NumberAnimation {
            target: saucer; property: "y"; to: -saucer.height
            duration: 600; easing.type: Easing.InCubic
        }
        onFinished: ufo.finish()
    }

    component SectionEntrance: ParallelAnimation {
        id: entrance
        property Item section: null
        NumberAnimation { target: entrance.section; property: "opacity"; from: 0; to: 1; duration: ufo.hasRecap ? 400 : 0; easing.type: Easing.OutQuad }
        NumberAnimation { target: entrance.section; property: "scale"; from: 0.8; to: 1; duration: ufo.hasRecap ? 500 : 0; easing.type: Easing.OutBack }
    }

    // The beam, under the saucer: a trapezoid widening downward, with motes
    // of light sliding down inside it.
    Shape {
        id: beamShape
        objectName: "ufoBeam"
        x: 0
        y: saucer.y + saucer.height - 150 * ufo.s
        width: ufo.width
        height: ufo.beamHeight
        opacity: 0
        visible: opacity > 0 && height > 0

        ShapePath {
            strokeWidth: -1
            strokeColor: "transparent"
            fillGradient: LinearGradient {
                x1: 0; y1: 0
                x2: 0; y2: Math.max(1, beamShape.height)
                GradientStop { position: 0.0; color: Qt.rgba(0, 1, 1, 0.9) }
                GradientStop { position: 0.3; color: Qt.rgba(0, 220 / 255, 1, 0.7) }
                GradientStop { position: 0.7; color: Qt.rgba(0, 180 / 255, 1, 0.4) }
                GradientStop { position: 1.0; color: Qt.rgba(0, 150 / 255, 1, 0.1) }
            }
            startX: beamShape.width / 2 - ufo.beamTopWidth / 2
            startY: 0
            PathLine { x: beamShape.width / 2 + ufo.beamTopWidth / 2; y: 0 }
            PathLine { x: beamShape.width / 2 + ufo.beamBottomWidth / 2; y: beamShape.height }
            PathLine { x: beamShape.width / 2 - ufo.beamBottomWidth / 2; y: beamShape.height }
            PathLine { x: beamShape.width / 2 - ufo.beamTopWidth / 2; y: 0 }
        }

        Repeater {
            model: 25
            delegate: BeamMote {
                beam: beamShape
                topWidth: ufo.beamTopWidth
                bottomWidth: ufo.beamBottomWidth
                unit: ufo.s
                active: beamShape.visible && beamShape.height > 10 && ufo.canAnimate
            }
        }
    }

    // The saucer, drawn at the size it is shown, sways as it hovers: a
    // turn of 8 degrees and a small drift, one period a second.
    Item {
        id: saucer
        objectName: "ufoSaucer"
        property real swayPhase
        width: 400 * ufo.s
        height: width
        x: (ufo.width - width) / 2
        y: -height

        Image {
            objectName: "ufoSaucerPicture"
            anchors.fill: parent
            source: "qrc:/resources/animations/saucer.svg"
            sourceSize.width: Math.ceil(width)
            sourceSize.height: Math.ceil(height)
            fillMode: Image.PreserveAspectFit
            smooth: true
            rotation: 8 * Math.sin(saucer.swayPhase)
            transform: Translate {
                x: 0.0375 * saucer.width * Math.sin(saucer.swayPhase)
                y: -0.05 * saucer.height * Math.sin(2 * saucer.swayPhase)
            }
        }

        NumberAnimation on swayPhase {
            from: 0
            to: 2 * Math.PI
            duration: 960
            loops: Animation.Infinite
            running: ufo.visible && ufo.canAnimate
        }
    }

    component Outlined: Text {
        font.family: Theme.fontFamily
        font.bold: true
        style: Text.Outline
        horizontalAlignment: Text.AlignHCenter
        anchors.horizontalCenter: parent ? parent.horizontalCenter : undefined
    }

    Column {
        id: recap
        objectName: "ufoRecap"
        visible: ufo.hasRecap
        width: 0.7 * ufo.width
        x: (ufo.width - width) / 2
        y: saucer.y + saucer.height + 80 * ufo.s
        spacing: 20 * ufo.s

        Column {
            id: scoresSection
            objectName: "ufoScores"
            width: parent.width
            spacing: 10 * ufo.s
            opacity: 0
            Outlined {
                objectName: "ufoOurPoints"
                text: qsTr("Votre équipe : %1 pts").arg(ufo.ourPoints)
                font.pixelSize: Math.max(1, 38 * ufo.s)
                color: "white"
                styleColor: "#004466"
            }
            Outlined {
                objectName: "ufoTheirPoints"
                text: qsTr("Leur équipe : %1 pts").arg(ufo.theirPoints)
                font.pixelSize: Math.max(1, 38 * ufo.s)
                color: "white"
                styleColor: "#004466"
            }
        }

        Column {
            id: resultSection
            objectName: "ufoResult"
            width: parent.width
            opacity: 0
            Outlined {
                objectName: "ufoResultTitle"
                text: ufo.resultTitle
                font.pixelSize: Math.max(1, 52 * ufo.s)
                color: ufo.resultColor
                styleColor: Qt.darker(ufo.resultColor, 2)
            }
            Outlined {
                objectName: "ufoPointsLine"
                text: ufo.pointsLine
                font.pixelSize: Math.max(1, 32 * ufo.s)
                color: ufo.resultColor
                styleColor: Qt.darker(ufo.resultColor, 2)
            }
        }
    }

    Item {
        id: announce
        objectName: "ufoAnnounce"
        width: ufo.width
        height: announceText.height
        y: saucer.y + saucer.height + 140 * ufo.s
        opacity: 0

        Text {
            anchors.centerIn: announceText
            text: announceText.text
            font.family: Theme.fontFamily
            font.bold: true
            font.pixelSize: Math.max(1, 73 * ufo.s)
            font.letterSpacing: 2 * ufo.s
            color: "#00ffff"
            opacity: 0.5
        }
        Text {
            id: announceText
            anchors.horizontalCenter: parent.horizontalCenter
            text: ufo.closingText
            font.family: Theme.fontFamily
            font.bold: true
            font.pixelSize: Math.max(1, 70 * ufo.s)
            font.letterSpacing: 2 * ufo.s
            color: "#BFFBFF"
            style: Text.Outline
            styleColor: "#087780"
        }
    }
}
