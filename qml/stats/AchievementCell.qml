// One achievement on the achievements screen: its label, then each tier's
// banner (dimmed until earned), a bar of the progress toward it and the
// count against its threshold.
import QtQuick

Column {
    id: cell

    // The catalogue entry (BannerCatalogue.achievements[i]).
    property var achievement: null
    property int value: 0
    property real ratio: 1.0
    // Banner height; the screen shrinks it when two rows of cells would not
    // fit its height.
    property real bannerHeight: 50 * ratio

    spacing: Theme.spaceTight(ratio)

    Text {
        objectName: "achievementLabel"
        width: parent.width
        horizontalAlignment: Text.AlignHCenter
        fontSizeMode: Text.HorizontalFit
        minimumPixelSize: 4
        text: cell.achievement ? cell.achievement.label.toUpperCase() : ""
        font.family: Theme.fontFamily
        font.pixelSize: Math.max(1, Theme.label(cell.ratio))
        font.bold: true
        color: "#AAAAAA"
    }

    Rectangle {
        width: parent.width
        height: 1
        color: "#444444"
    }

    Repeater {
        model: BannerCatalogue.tiers

        Column {
            id: tierRow
            required property string modelData
            required property int index
            readonly property var entry: cell.achievement ? BannerCatalogue.entry(cell.achievement.id, modelData) : null
            readonly property int threshold: entry ? entry.threshold : 1
            readonly property bool earned: cell.value >= threshold
            objectName: "tier_" + modelData
            width: cell.width
            spacing: 4 * cell.ratio

            Banner {
                objectName: "tierBanner"
                anchors.horizontalCenter: parent.horizontalCenter
                height: cell.bannerHeight
                width: Math.min(cell.width, height * 360 / 50)
                opacity: tierRow.earned ? 1 : 0.35
                bannerText: tierRow.entry ? tierRow.entry.text : ""
                topColor: tierRow.entry ? tierRow.entry.topColor : "#C8813A"
                midColor: tierRow.entry ? tierRow.entry.midColor : "#F0A86A"
                bottomColor: tierRow.entry ? tierRow.entry.bottomColor : "#7A3B10"
                borderColor: tierRow.entry ? tierRow.entry.borderColor : "#6B3210"
                innerBorderColor: tierRow.entry ? tierRow.entry.innerBorderColor : "#F0C090"
            }

            Rectangle {
                objectName: "progressBar"
                anchors.horizontalCenter: parent.horizontalCenter
                width: Math.min(cell.width, cell.bannerHeight * 360 / 50)
                height: 8 * cell.ratio
                radius: height / 2
                color: "#2a2a2a"
                border.color: "#444444"
                border.width: 1

                Rectangle {
                    objectName: "progressFill"
                    readonly property real progress: Math.min(1, cell.value / tierRow.threshold)
                    height: parent.height
                    radius: parent.radius
                    width: parent.width * progress
                    color: tierRow.earned && tierRow.entry ? tierRow.entry.midColor : "#666666"
                    Behavior on width { NumberAnimation { duration: Theme.durationLong } }
                }
            }

            Text {
                objectName: "progressCaption"
                width: parent.width
                height: 12 * cell.ratio
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
                text: tierRow.earned ? "✓  " + tierRow.threshold + " / " + tierRow.threshold
                                     : cell.value + " / " + tierRow.threshold
                font.pixelSize: Math.max(1, 12 * cell.ratio)
                font.bold: tierRow.earned
                color: tierRow.earned && tierRow.entry ? tierRow.entry.midColor : "#888888"
            }
        }
    }
}
