// An icon on a small dark plate: the icons are drawn in the colour of the
// button they sit on (a green check on green, a gold flag on gold), so the
// plate keeps them readable (at least 3:1) whatever the button's colour.
import QtQuick

Rectangle {
    id: badge

    property string iconName: ""
    // The icon's share of the plate.
    property real iconScale: 0.72

    radius: Math.min(width, height) * 0.25
    color: Theme.iconPlate

    Image {
        anchors.centerIn: parent
        width: parent.width * badge.iconScale
        height: parent.height * badge.iconScale
        source: badge.iconName !== "" ? "qrc:/resources/icons/" + badge.iconName + ".svg" : ""
        fillMode: Image.PreserveAspectFit
        sourceSize.width: width
        sourceSize.height: height
    }
}
