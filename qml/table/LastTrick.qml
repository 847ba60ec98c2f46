// The previous trick in miniature: four small cards in a diamond, each on
// its player's side, the winner's card framed in gold and the trumps tinted.
import QtQuick

Item {
    id: lastTrick

    property var cards: []
    property int trumpSuit: -1
    property var sideOf: seat => 0

    readonly property real cardSide: width / 3
    readonly property var rankTexts: ({ 7: "7", 8: "8", 9: "9", 10: "10", 11: "J", 12: "Q", 13: "K", 14: "A" })
    readonly property var suitIcons: ({
        3: "qrc:/resources/icons/heart.svg", 4: "qrc:/resources/icons/clover.svg",
        5: "qrc:/resources/icons/diamond.svg", 6: "qrc:/resources/icons/spade.svg"
    })

    height: width

    Repeater {
        model: lastTrick.cards

        Rectangle {
            id: miniature
            objectName: "lastTrickCard"

            required property var modelData
            readonly property int side: lastTrick.sideOf(modelData.playerId ?? -1)
            readonly property bool red: modelData.suit === 3 || modelData.suit === 5

            width: lastTrick.cardSide
            height: lastTrick.cardSide
            radius: 3
            color: "white"
            border.width: modelData.isWinner ? 3 : 1
            border.color: modelData.isWinner ? Theme.gold : "#aaaaaa"
            x: side === 1 ? 0 : side === 3 ? lastTrick.width - width : (lastTrick.width - width) / 2
            y: side === 0 ? lastTrick.height - height : side === 2 ? 0 : (lastTrick.height - height) / 2

            Column {
                anchors.centerIn: parent

                Text {
                    anchors.horizontalCenter: parent.horizontalCenter
                    text: lastTrick.rankTexts[miniature.modelData.value] ?? "?"
                    font.bold: true
                    font.pixelSize: Math.max(1, miniature.height * 0.4)
                    color: miniature.red ? "#FF0000" : "#000000"
                }

                Image {
                    anchors.horizontalCenter: parent.horizontalCenter
                    readonly property string icon: lastTrick.suitIcons[miniature.modelData.suit] ?? ""
                    visible: icon !== ""
                    source: icon
                    width: miniature.height * 0.35
                    height: width
                    sourceSize.width: width
                    sourceSize.height: height
                }
            }

            Rectangle {
                anchors.fill: parent
                radius: parent.radius
                color: "#FF0000"
                opacity: 0.2
                visible: miniature.modelData.suit === lastTrick.trumpSuit
            }
        }
    }
}
