// An achievement ribbon drawn at any size: notched wings, starred tabs and
// the titled body, every part proportional to the banner's width and height.
import QtQuick

Item {
    id: banner

    property string bannerText: ""
    property color topColor: "#C8813A"
    property color midColor: "#F0A86A"
    property color bottomColor: "#7A3B10"
    property color borderColor: "#6B3210"
    property color innerBorderColor: "#F0C090"
    property color textColor: "#1A1A1A"

    readonly property real gap: 0.002 * width
    readonly property real wingWidth: 0.07 * width
    readonly property real tabWidth: 0.12 * width
    readonly property alias textPixelSize: label.font.pixelSize

    implicitWidth: 360
    implicitHeight: 50

    BannerWing {
        objectName: "leftWing"
        x: 0
        width: banner.wingWidth
        height: 0.56 * banner.height
        anchors.verticalCenter: parent.verticalCenter
        topColor: banner.topColor
        midColor: banner.midColor
        bottomColor: banner.bottomColor
        borderColor: banner.borderColor
    }

    BannerTab {
        objectName: "leftTab"
        x: banner.wingWidth + banner.gap
        width: banner.tabWidth
        height: Math.round(0.78 * banner.height)
        anchors.verticalCenter: parent.verticalCenter
        topColor: banner.topColor
        midColor: banner.midColor
        bottomColor: banner.bottomColor
        border.color: banner.borderColor
    }

    Rectangle {
        id: body
        objectName: "body"
        x: banner.wingWidth + banner.gap + banner.tabWidth + banner.gap
        width: banner.width - 2 * (banner.wingWidth + banner.tabWidth + 2 * banner.gap)
        height: banner.height
        radius: 0.15 * banner.height
        border.color: banner.borderColor
        border.width: Math.max(1, 0.07 * height)
        gradient: Gradient {
            GradientStop { position: 0.0; color: banner.topColor }
            GradientStop { position: 0.4; color: banner.midColor }
            GradientStop { position: 1.0; color: banner.bottomColor }
        }

        Rectangle {
            anchors.fill: parent
            anchors.margins: 0.12 * banner.height
            radius: 0.6 * body.radius
            color: "transparent"
            border.width: 1
            border.color: Qt.rgba(banner.innerBorderColor.r, banner.innerBorderColor.g,
                                  banner.innerBorderColor.b, 0.45)
        }

        Text {
            id: label
            anchors.centerIn: parent
            text: banner.bannerText
            textFormat: Text.PlainText
            font.family: Theme.fontFamily
            font.bold: true
            font.pixelSize: Math.max(1, 0.58 * banner.height)
            color: banner.textColor
        }
    }

    BannerTab {
        objectName: "rightTab"
        mirrored: true
        x: banner.width - banner.wingWidth - banner.gap - banner.tabWidth
        width: banner.tabWidth
        height: Math.round(0.78 * banner.height)
        anchors.verticalCenter: parent.verticalCenter
        topColor: banner.topColor
        midColor: banner.midColor
        bottomColor: banner.bottomColor
        border.color: banner.borderColor
    }

    BannerWing {
        objectName: "rightWing"
        mirrored: true
        x: banner.width - banner.wingWidth
        width: banner.wingWidth
        height: 0.56 * banner.height
        anchors.verticalCenter: parent.verticalCenter
        topColor: banner.topColor
        midColor: banner.midColor
        bottomColor: banner.bottomColor
        borderColor: banner.borderColor
    }
}
