// The game's animations over the table, fitted to the felt: the coinche's
// rocket and explosion, the surcoinche's, the bid comet, the golden words,
// the saucer's recap, the players' reactions and the closing greeting. The
// layer stands over the seats and under the table's buttons; inside it, by
// depth: rocket 99; comet, explosions and golden words 100; saucer 150,
// reactions above it; greeting 200.
import QtQuick
import Coinche.Game

Item {
    id: effects

    // The felt, and the partner's seat group the saucer comes down under
    // on an upright window.
    required property Item felt
    required property Item northGroup
    property bool narrow: false
    property real minRatio: 1
    // A surcoinche box on the felt: the rocket's landing does not explode.
    property bool surcoincheBoxShown: false

    readonly property bool hasModel: gameModel !== null
    readonly property alias saucer: ufo
    readonly property list<Item> reactions: [southEmoji, westEmoji, northEmoji, eastEmoji]

    signal recapFinished()

    function clearCoincheEffects() {
        if (rocket.flying)
            rocket.halt()
        if (coincheExplosion.running)
            coincheExplosion.stop()
    }

    // The rocket leaves from the coincher's side; a new coinche before it
    // lands starts it again from there.
    function launchRocket(side: int) {
        coincheExplosion.stop()
        rocket.launch(side)
    }

    // A surcoinche's explosion replaces whatever is left of the coinche's.
    function fireSurcoinche() {
        clearCoincheEffects()
        surcoincheExplosion.fire()
    }

    function launchComet(target: point) {
        bidComet.targetX = target.x
        bidComet.targetY = target.y
        bidComet.start()
    }

    // A reaction beside the box given (a seat's avatar, or the local
    // player's bid plate, which stands above their avatar).
    function showReaction(side: int, source: string, beside: Item) {
        const reaction = reactions[side]
        const box = beside.mapToItem(effects, 0, 0, beside.width, beside.height)
        const s = reaction.width
        const gapH = 0.01 * height
        const gapW = 0.01 * width
        let at
        if (side === 0)
            at = Qt.point(box.x + (box.width - s) / 2, box.y - gapH - s)
        else if (side === 2)
            at = Qt.point(box.x + (box.width - s) / 2, box.y + box.height + gapH)
        else if (side === 1)
            at = Qt.point(box.x + box.width + gapW, box.y + (box.height - s) / 2)
        else
            at = Qt.point(box.x - gapW - s, box.y + (box.height - s) / 2)
        reaction.show(source, at)
    }

    CoincheRocket {
        id: rocket
        z: 99
        x: effects.felt.x
        y: effects.felt.y
        width: effects.felt.width
        height: effects.felt.height
        onLanded: {
            // A window already open (a slow frame rate) keeps its box clear.
            if (!effects.surcoincheBoxShown)
                coincheExplosion.fire()
        }
    }

    BidCometAnimation {
        id: bidComet
        z: 100
        anchors.fill: parent
    }

    component TableBlast: TableExplosion {
        z: 100
        x: effects.felt.x + (effects.felt.width - width) / 2
        y: effects.felt.y + (effects.felt.height - height) / 2
        width: 0.7 * effects.felt.width
        height: effects.narrow ? 0.35 * effects.felt.width : 0.5 * effects.felt.height
        minRatio: effects.minRatio
    }

    TableBlast {
        id: coincheExplosion
        objectName: "coincheExplosion"
        lifetimeMs: TableClocks.coincheExplosionMs
        text: qsTr("COINCHE !")
        mainColor: "#FF8800"
        secondaryColor: "#FFAA00"
        particleColor1: "#FF4400"
        particleColor2: "#FF8800"
        particleColor3: "#FFCC00"
        sound: "qrc:/resources/sons/explosion.flac"
    }

    TableBlast {
        id: surcoincheExplosion
        objectName: "surcoincheExplosion"
        text: qsTr("SURCOINCHE !")
        mainColor: "#FF0088"
        secondaryColor: "#FF44AA"
        particleColor1: "#CC0066"
        particleColor2: "#FF0088"
        particleColor3: "#FF66BB"
        sound: "qrc:/resources/sons/explosion-echo.wav"
    }

    component GoldenWord: FlagText {
        z: 100
        width: (effects.narrow ? 0.8 : 0.5) * effects.felt.width
        height: effects.narrow ? 0.25 * effects.felt.width : 0.3 * effects.felt.height
        font.family: "serif"
        font.italic: true
        font.pixelSize: Math.max(1, 0.5 * height)
        color: "#D4AF37"
    }

    GoldenWord {
        objectName: "beloteText"
        x: effects.felt.x + (effects.felt.width - width) / 2
        y: effects.felt.y + (effects.felt.height - height) / 2
        text: "Belote"
        font.weight: Font.DemiBold
        styleColor: "#40000000"
        shown: effects.hasModel && gameModel.showBeloteAnimation
    }

    GoldenWord {
        objectName: "rebeloteText"
        x: effects.felt.x + (effects.felt.width - width) / 2
        y: effects.felt.y + (effects.felt.height - height) / 2
        text: "Rebelote"
        font.weight: Font.DemiBold
        styleColor: "#40000000"
        shown: effects.hasModel && gameModel.showRebeloteAnimation
    }

    // In the lower part of the table, clear of the words above and of the
    // saucer's recap.
    GoldenWord {
        objectName: "capotText"
        x: (effects.width - width) / 2
        y: effects.felt.y + effects.felt.height - height - 0.05 * effects.height
        text: "CAPOT"
        font.weight: Font.Black
        styleColor: "#8B0000"
        fromScale: 0.5
        scaleEasing: Easing.OutBack
        shown: effects.hasModel && gameModel.showCapotAnimation
    }

    UfoNewMancheAnimation {
        id: ufo
        z: 150
        // Upright, it comes down below the partner's seat, and its texts
        // are sized on the width.
        x: effects.felt.x
        y: effects.narrow ? effects.northGroup.y + effects.northGroup.height : effects.felt.y
        width: effects.felt.width
        height: effects.felt.y + effects.felt.height - y
        minRatio: effects.narrow ? effects.width / 1200 : effects.minRatio
        localPosition: networkManager.myPosition
        onAnimationFinished: effects.recapFinished()
    }

    EmojiReaction { id: southEmoji; objectName: "southEmoji"; width: 0.08 * effects.width; height: width }
    EmojiReaction { id: westEmoji; width: 0.08 * effects.width; height: width }
    EmojiReaction { id: northEmoji; width: 0.08 * effects.width; height: width }
    EmojiReaction { id: eastEmoji; width: 0.08 * effects.width; height: width }

    FlagText {
        objectName: "goodGameText"
        z: 200
        width: 0.7 * effects.felt.width
        height: 0.3 * effects.felt.height
        anchors.centerIn: parent
        text: qsTr("Bonne partie !")
        font.bold: true
        font.pixelSize: Math.max(1, (effects.narrow ? 0.075 * effects.width : 0.09 * effects.height))
        color: "#CDF7F7"
        styleColor: "transparent"
        fadeMs: 600
        fromScale: 0.3
        scaleMs: 800
        scaleEasing: Easing.OutBack
        shown: effects.hasModel && gameModel.showGoodGameAnimation
    }
}
