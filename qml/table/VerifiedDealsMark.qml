// The check of the game's deals, shown on the end-of-game popup: a green
// mark when every deal the player saw follows the seed revealed at the end,
// a warning naming the first card that does not. Nothing for a server that
// does not commit to its deals.
import QtQuick
import QtQuick.Layouts
import Coinche.Game

Rectangle {
    id: mark

    // The client's DealAudit (networkManager.dealAudit), or null.
    property DealAudit audit: null
    property real unit: 1

    readonly property string state_: audit ? audit.state : "none"
    readonly property bool verified: state_ === "verified"

    visible: state_ === "verified" || state_ === "mismatch"
    implicitHeight: line.implicitHeight + 12 * unit
    radius: 10 * unit
    color: verified ? "#0d2a12" : "#3a1010"
    border.width: 2 * unit
    border.color: verified ? Theme.online : Theme.error

    RowLayout {
        id: line
        anchors.fill: parent
        anchors.leftMargin: 12 * mark.unit
        anchors.rightMargin: 12 * mark.unit
        spacing: 10 * mark.unit

        Image {
            objectName: "dealsMarkIcon"
            Layout.preferredWidth: 26 * mark.unit
            Layout.preferredHeight: 26 * mark.unit
            source: mark.verified ? "qrc:/resources/icons/shield.svg" : "qrc:/resources/icons/bolt.svg"
            sourceSize.width: width
            sourceSize.height: height
        }
        Text {
            objectName: "dealsVerdict"
            Layout.fillWidth: true
            text: mark.audit ? mark.audit.verdictText : ""
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            maximumLineCount: 3
            elide: Text.ElideRight
            color: mark.verified ? Theme.online : Theme.error
            font.bold: !mark.verified
            font.pixelSize: Math.max(1, 17 * mark.unit)
        }
    }
}
