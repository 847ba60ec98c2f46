// A section of the statistics screen: an icon and a title over a grid of
// cards. Victory sections have four wide columns and larger figures; the
// others as many columns as fit.
import QtQuick

Column {
    id: section

    property string title: ""
    property string iconName: ""
    property color accent: Theme.gold
    // [[label, value], ...]
    property var cards: []
    property bool victory: false
    property bool capots: false
    property real ratio: 1.0
    property real widthRatio: 1.0
    property real heightRatio: 1.0

    readonly property real headerSize: Math.min(28 * ratio, 24)
    readonly property real gap: 15 * ratio
    readonly property int columns: victory ? 4
                                           : Math.max(1, Math.floor(width / ((capots ? 240 : 250) * widthRatio)))
    readonly property real minimumCardWidth: (victory ? 180 : capots ? 180 : 200) * widthRatio
    // The minimum holds only where it fits: on a narrow window the four
    // victory cards share the width rather than run off its edge.
    readonly property real sharedWidth: (width - (columns - 1) * gap) / columns
    readonly property real cardWidth: columns * minimumCardWidth + (columns - 1) * gap > width
                                      ? sharedWidth : Math.max(minimumCardWidth, sharedWidth)

    spacing: Theme.spaceSnug(ratio)

    Row {
        spacing: Theme.spaceTight(section.ratio)

        Image {
            anchors.verticalCenter: parent.verticalCenter
            source: "qrc:/resources/icons/" + section.iconName + ".svg"
            width: section.headerSize
            height: width
            sourceSize.width: Math.max(1, width)
            sourceSize.height: Math.max(1, height)
        }

        Text {
            objectName: "sectionTitle"
            anchors.verticalCenter: parent.verticalCenter
            text: section.title
            font.pixelSize: Math.max(1, section.headerSize)
            font.bold: true
            color: section.accent
        }
    }

    Grid {
        columns: section.columns
        spacing: section.gap

        Repeater {
            model: section.cards

            StatCard {
                required property var modelData
                objectName: "statCard_" + modelData[0]
                width: section.cardWidth
                height: (section.victory ? 160 : 140) * section.heightRatio
                ratio: section.ratio
                accent: section.accent
                label: modelData[0]
                value: modelData[1]
                valueSize: section.victory ? Math.min(48 * section.ratio, 42) : Math.min(42 * section.ratio, 36)
            }
        }
    }
}
