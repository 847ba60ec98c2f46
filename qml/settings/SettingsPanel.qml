// A panel of the settings screen: an icon and a gold title over its
// content. With iconOnGold the icon sits on a gold square.
import QtQuick

Rectangle {
    id: panel

    property string icon: ""
    property bool iconOnGold: false
    property string title: ""
    property real ratio: 1
    default property alias content: body.data
    readonly property real innerWidth: width - 2 * padding
    readonly property real padding: 25 * ratio

    width: parent ? parent.width : 0
    height: body.y + body.height + padding
    radius: 10
    color: "#992a2a2a"
    border.color: Theme.gold
    border.width: 2

    Row {
        id: header
        x: panel.padding
        y: panel.padding
        spacing: Theme.space(panel.ratio)

        Rectangle {
            id: iconBox
            width: 50 * panel.ratio
            height: width
            radius: Theme.cornerTight(panel.ratio)
            color: panel.iconOnGold ? Theme.gold : "transparent"
            anchors.verticalCenter: parent.verticalCenter

            Image {
                anchors.fill: parent
                anchors.margins: panel.iconOnGold ? 8 * panel.ratio : 0
                source: panel.icon !== "" ? "qrc:/resources/icons/" + panel.icon + ".svg" : ""
                sourceSize.width: width
                sourceSize.height: height
                fillMode: Image.PreserveAspectFit
            }
        }

        // A long title ("CONTACTER TARMIVO" on a narrow window) shrinks to
        // the panel's width rather than run past its border.
        Text {
            anchors.verticalCenter: parent.verticalCenter
            width: panel.innerWidth - iconBox.width - header.spacing
            text: panel.title
            color: Theme.gold
            font.pixelSize: 40 * panel.ratio
            font.bold: true
            fontSizeMode: Text.HorizontalFit
            minimumPixelSize: 10
        }
    }

    Column {
        id: body
        x: panel.padding
        y: header.y + header.height + 20 * panel.ratio
        width: panel.innerWidth
        spacing: Theme.spaceMedium(panel.ratio)
    }
}
