// Manche and total scores of the two teams, "Nous" being the local team.
import QtQuick

Rectangle {
    id: panel

    property int ourManche: 0
    property int ourTotal: 0
    property int theirManche: 0
    property int theirTotal: 0

    color: Qt.rgba(0x1a / 255, 0x1a / 255, 0x1a / 255, 0.85)
    radius: 8
    border.color: "#aaaaaa"
    border.width: 1

    Grid {
        id: grid
        anchors.fill: parent
        anchors.margins: panel.height * 0.08
        columns: 3
        readonly property real cellWidth: width / 3
        readonly property real cellHeight: height / 3
        readonly property real textSize: cellHeight * 0.5

        component Cell: Text {
            width: grid.cellWidth
            height: grid.cellHeight
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            color: "white"
            font.pixelSize: Math.max(1, grid.textSize)
            fontSizeMode: Text.Fit
            minimumPixelSize: 6
        }
        component TeamCell: Cell {
            font.family: Theme.fontFamily
            font.italic: true
            font.weight: Font.DemiBold
        }

        Cell { text: "" }
        Cell { text: qsTr("Manche"); font.bold: true }
        Cell { text: qsTr("Total"); font.bold: true }
        TeamCell { text: qsTr("Nous") }
        Cell { objectName: "ourManche"; text: panel.ourManche }
        Cell { objectName: "ourTotal"; text: panel.ourTotal }
        TeamCell { text: qsTr("Eux") }
        Cell { objectName: "theirManche"; text: panel.theirManche }
        Cell { objectName: "theirTotal"; text: panel.theirTotal }
    }
}
