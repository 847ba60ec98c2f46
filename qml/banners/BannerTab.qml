// The small starred block between a banner's wing and its body.
import QtQuick

Rectangle {
    id: tab

    property color topColor
    property color midColor
    property color bottomColor
    property bool mirrored: false

    radius: 0.2 * height
    border.width: Math.max(1, 0.07 * height)
    gradient: Gradient {
        GradientStop { position: 0.0; color: tab.topColor }
        GradientStop { position: 0.4; color: tab.midColor }
        GradientStop { position: 1.0; color: tab.bottomColor }
    }

    Image {
        source: "qrc:/resources/icons/star-black.svg"
        opacity: 0.7
        fillMode: Image.PreserveAspectFit
        sourceSize.width: width
        sourceSize.height: height
        anchors.fill: parent
        anchors.topMargin: 0.15 * tab.width
        anchors.bottomMargin: 0.15 * tab.width
        anchors.leftMargin: (tab.mirrored ? 0.15 : 0.22) * tab.width
        anchors.rightMargin: (tab.mirrored ? 0.22 : 0.15) * tab.width
    }
}
