// A seat's bid under or beside its avatar: the bid's text and its suit, the
// coincher's "Coinche", empty once a pass no longer matters. Its room on the
// seat is kept even when it shows nothing.
import QtQuick

Rectangle {
    id: plate

    property string bidText: ""
    property string suitSymbol: ""
    property bool isCoincher: false
    property bool isLastBidder: false
    property bool biddingPhase: false
    property real pictureSize: 0.038 * 1080

    readonly property string label: isCoincher ? qsTr("Coinche")
                                  : bidText === "Generale" ? qsTr("Géné.")
                                  : bidText === "Passe" ? qsTr("Passe") : bidText
    readonly property bool longLabel: isCoincher || bidText === "Capot" || bidText === "Generale"
    readonly property real textSize: width * (longLabel ? 0.17 : 0.22)
    readonly property bool shown: !((bidText === "" && suitSymbol === "" && !isCoincher)
                                    || (!biddingPhase && bidText === "Passe"))
    readonly property bool symbolShown: suitSymbol !== "" && !isCoincher
    readonly property bool symbolIsPicture: suitSymbol.startsWith("qrc:/")

    radius: height / 4
    color: "grey"
    border.width: isLastBidder ? 2 : 1
    border.color: isLastBidder ? "cyan" : "darkgrey"
    opacity: shown ? 1 : 0

    Behavior on opacity {
        NumberAnimation { duration: Theme.durationShort }
    }

    Row {
        anchors.centerIn: parent
        spacing: plate.width * 0.03

        Text {
            objectName: "bidLabel"
            anchors.verticalCenter: parent.verticalCenter
            text: plate.label
            textFormat: Text.PlainText
            font.bold: true
            font.pixelSize: Math.max(1, plate.textSize)
            color: "white"
        }

        Image {
            objectName: "bidSymbolPicture"
            anchors.verticalCenter: parent.verticalCenter
            visible: plate.symbolShown && plate.symbolIsPicture
            width: plate.pictureSize
            height: plate.pictureSize
            source: visible ? plate.suitSymbol : ""
            sourceSize.width: width
            sourceSize.height: height
            fillMode: Image.PreserveAspectFit
        }

        Text {
            objectName: "bidSymbolGlyph"
            anchors.verticalCenter: parent.verticalCenter
            visible: plate.symbolShown && !plate.symbolIsPicture
            text: plate.suitSymbol
            textFormat: Text.PlainText
            font.bold: true
            font.pixelSize: Math.max(1, plate.textSize)
            color: "#D4AF37"
            style: Text.Outline
            styleColor: "black"
        }
    }
}
