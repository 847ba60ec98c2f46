// One playing card: the face from the deck's artwork or the back, the trump
// tint and the unplayable shade, and a selected look its own click toggles.
import QtQuick

Item {
    id: card

    property int value: 7
    property int suit: 3
    property bool faceUp: true
    property bool isAtout: false
    property bool isPlayable: true
    property bool selected: false
    property real cardRatio: 1.0

    readonly property string deckFolder: "qrc:/resources/cards/cards2/"
    readonly property var suitNames: ({ 3: "coeur", 4: "trefle", 5: "carreau", 6: "pique" })
    readonly property var rankNames: ({ 7: "7", 8: "8", 9: "9", 10: "10", 11: "valet", 12: "dame", 13: "roi", 14: "as" })
    readonly property string faceSource: deckFolder + (suitNames[suit] ?? "coeur") + "_"
                                         + (rankNames[value] ?? "7") + ".svg"

    implicitWidth: 80
    implicitHeight: 120
    transformOrigin: Item.Center
    scale: selected ? 1.1 : 1.0

    Behavior on scale {
        NumberAnimation { duration: Theme.durationQuick }
    }

    // The picture is rasterised at the card's height, so its measured ratio
    // moves by a rounding pixel with each size: a hand sized on the ratio
    // would resize itself again and again. Only a real change is taken.
    function adoptRatio(picture: Image) {
        if (picture.status !== Image.Ready || picture.implicitHeight <= 0)
            return
        const ratio = picture.implicitWidth / picture.implicitHeight
        if (Math.abs(ratio - card.cardRatio) > 0.01)
            card.cardRatio = ratio
    }

    Rectangle {
        id: face
        anchors.fill: parent
        radius: 5
        color: "white"
        border.width: card.selected ? 3 : 1
        border.color: card.selected ? Theme.gold : "black"
        visible: card.faceUp

        Behavior on border.width {
            NumberAnimation { duration: Theme.durationQuick }
        }

        Image {
            id: facePicture
            anchors.fill: parent
            anchors.margins: 1
            source: card.faceUp ? card.faceSource : ""
            fillMode: Image.PreserveAspectFit
            sourceSize.height: Math.max(1, Math.ceil(card.height * 1.2))
            smooth: true
            onStatusChanged: card.adoptRatio(facePicture)
        }
    }

    Item {
        id: back
        anchors.fill: parent
        visible: !card.faceUp

        // Stands in for the back picture until it is ready.
        Rectangle {
            anchors.fill: parent
            radius: 5
            color: "#000080"
            visible: backPicture.status !== Image.Ready

            Grid {
                anchors.fill: parent
                anchors.margins: 5
                rows: 7
                columns: 5
                spacing: 4
                clip: true

                Repeater {
                    model: 35
                    Rectangle {
                        width: 4
                        height: 4
                        color: "#4040FF"
                    }
                }
            }
        }

        Image {
            id: backPicture
            anchors.fill: parent
            anchors.margins: 1
            source: card.faceUp ? "" : card.deckFolder + "back.svg"
            fillMode: Image.PreserveAspectFit
            sourceSize.height: Math.max(1, Math.ceil(card.height * 1.2))
            smooth: true
            onStatusChanged: card.adoptRatio(backPicture)
        }
    }

    // Trump tint and unplayable shade: face-up cards only.
    Rectangle {
        anchors.fill: parent
        radius: 5
        color: "red"
        opacity: card.isAtout && card.faceUp ? 0.2 : 0
        visible: opacity > 0

        Behavior on opacity {
            NumberAnimation { duration: Theme.durationShort }
        }
    }

    Rectangle {
        objectName: "unplayableShade"
        anchors.fill: parent
        radius: 5
        color: "black"
        opacity: !card.isPlayable && card.faceUp ? 0.4 : 0
        visible: opacity > 0

        Behavior on opacity {
            NumberAnimation { duration: Theme.durationShort }
        }
    }

    MouseArea {
        id: selectArea
        anchors.fill: parent
        enabled: card.enabled
        cursorShape: enabled ? Qt.PointingHandCursor : Qt.ArrowCursor
        onClicked: card.selected = !card.selected
    }
}
