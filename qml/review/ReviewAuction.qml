// The auction of the manche under review, bid by bid, then its contract
// and the points so far.
import QtQuick
import QtQuick.Layouts

Rectangle {
    id: panel

    property var bids: []
    property var contract: ({})
    property var names: []
    property var trickPoints: [0, 0]
    property var mancheScore: [0, 0]
    property var gameScore: [0, 0]
    property bool mancheOver: false
    property int seat: 0
    property real unit: 1
    readonly property int ourTeam: seat % 2

    function nameOf(s: int): string {
        return names && names.length > s ? names[s] : ""
    }

    radius: 14 * unit
    color: Qt.rgba(0, 0, 0, 0.55)
    border.color: Theme.gold
    border.width: Math.max(1, 2 * unit)

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: 14 * panel.unit
        spacing: 6 * panel.unit

        Text {
            text: qsTr("ENCHÈRES")
            color: Theme.gold
            font.bold: true
            font.pixelSize: Math.max(1, 24 * panel.unit)
        }

        ListView {
            objectName: "auctionList"
            Layout.fillWidth: true
            Layout.fillHeight: true
            clip: true
            model: panel.bids
            spacing: 2 * panel.unit
            delegate: Row {
                required property var modelData
                spacing: 8 * panel.unit
                Text {
                    width: 180 * panel.unit
                    text: panel.nameOf(modelData.seat)
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    color: Theme.textSoft
                    font.pixelSize: Math.max(1, 18 * panel.unit)
                }
                Text {
                    text: modelData.text
                    color: "white"
                    font.bold: true
                    font.pixelSize: Math.max(1, 18 * panel.unit)
                }
                Image {
                    visible: modelData.symbol.startsWith("qrc:")
                    source: visible ? modelData.symbol : ""
                    width: 20 * panel.unit
                    height: width
                    sourceSize.width: Math.max(1, width)
                    sourceSize.height: Math.max(1, height)
                }
                Text {
                    visible: !modelData.symbol.startsWith("qrc:")
                    text: modelData.symbol
                    color: "white"
                    font.bold: true
                    font.pixelSize: Math.max(1, 18 * panel.unit)
                }
            }
        }

        Text {
            objectName: "contractText"
            Layout.fillWidth: true
            wrapMode: Text.Wrap
            text: panel.contract.seat === undefined
                  ? qsTr("Donne passée : personne n'a pris.")
                  : qsTr("Contrat : %1 %2 par %3").arg(panel.contract.text)
                        .arg(panel.contract.suitText).arg(panel.nameOf(panel.contract.seat))
                    // "coinché" names the contract, not its taker: after the name.
                    + (panel.contract.coinche ? " (" + panel.contract.coinche + ")" : "")
            color: Theme.gold
            font.bold: true
            font.pixelSize: Math.max(1, 18 * panel.unit)
        }

        Text {
            objectName: "pointsText"
            Layout.fillWidth: true
            wrapMode: Text.Wrap
            text: qsTr("Plis : nous %1 · eux %2").arg(panel.trickPoints[panel.ourTeam]).arg(panel.trickPoints[1 - panel.ourTeam])
            color: "white"
            font.pixelSize: Math.max(1, 18 * panel.unit)
        }
        Text {
            objectName: "scoreText"
            Layout.fillWidth: true
            wrapMode: Text.Wrap
            text: (panel.mancheOver ? qsTr("Manche : nous %1 · eux %2").arg(panel.mancheScore[panel.ourTeam]).arg(panel.mancheScore[1 - panel.ourTeam]) + "\n" : "")
                  + qsTr("Partie : nous %1 · eux %2").arg(panel.gameScore[panel.ourTeam]).arg(panel.gameScore[1 - panel.ourTeam])
            color: "white"
            font.pixelSize: Math.max(1, 18 * panel.unit)
        }
    }
}
