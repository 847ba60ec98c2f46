// One kept game in "Mes parties": when, which game, with whom, the score
// and whether the coach has looked at it. Clicking it opens its review.
import QtQuick

AppButton {
    id: row

    property string dateText: ""
    property string mode: "coinche"
    property string partner: ""
    property string opponents: ""
    property int ourScore: 0
    property int theirScore: 0
    property bool won: false
    property bool analysed: false
    property real unit: 1

    height: 84 * unit
    padding: 0

    background: Rectangle {
        radius: 12 * row.unit
        color: row.down ? "#223355" : row.hovered || row.activeFocus ? "#1d2d4d" : Qt.rgba(0, 0, 0, 0.5)
        border.color: row.won ? Theme.online : Theme.error
        border.width: Math.max(1, 2 * row.unit)
    }

    // Over the background rather than the content item, so that the score
    // can be named by the text beside it.
    contentItem: Item {}

    Item {
        anchors.fill: parent

        Column {
            anchors.left: parent.left
            anchors.leftMargin: 18 * row.unit
            anchors.right: score.left
            anchors.rightMargin: 12 * row.unit
            anchors.verticalCenter: parent.verticalCenter
            spacing: 4 * row.unit

            Text {
                width: parent.width
                elide: Text.ElideRight
                text: (row.mode === "belote" ? qsTr("Belote") : qsTr("Coinche")) + " · " + row.dateText
                      + (row.analysed ? " · " + qsTr("analysée") : "")
                color: Theme.gold
                font.bold: true
                font.pixelSize: Math.max(1, 20 * row.unit)
            }
            Text {
                width: parent.width
                elide: Text.ElideRight
                text: qsTr("Avec %1 contre %2").arg(row.partner).arg(row.opponents)
                textFormat: Text.PlainText
                color: Theme.textSoft
                font.pixelSize: Math.max(1, 18 * row.unit)
            }
        }

        Column {
            id: score
            anchors.right: parent.right
            anchors.rightMargin: 18 * row.unit
            anchors.verticalCenter: parent.verticalCenter
            Text {
                anchors.right: parent.right
                text: row.ourScore + " – " + row.theirScore
                color: "white"
                font.bold: true
                font.pixelSize: Math.max(1, 26 * row.unit)
            }
            Text {
                anchors.right: parent.right
                text: row.won ? qsTr("Victoire") : qsTr("Défaite")
                color: row.won ? Theme.online : Theme.error
                font.bold: true
                font.pixelSize: Math.max(1, 16 * row.unit)
            }
        }
    }
}
