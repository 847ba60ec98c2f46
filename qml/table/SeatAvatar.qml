// A seat's avatar with its name underneath: the yellow frame of the player
// whose turn it is, the turn gauge rising inside it, the rings of the player
// called to bid, the player's banner across its bottom edge. A click asks for
// the player's statistics.
import QtQuick

Item {
    id: seat

    property url avatarSource
    property string playerName: ""
    property bool isCurrent: false
    property bool showGauge: false
    property int timeRemaining: 0
    property int maxTime: 15
    property var bannerDef: null
    property real boxSize: 144
    property real nameGap: 5
    property real nameSize: 29
    property real nameMaxWidth: boxSize
    property bool clickable: true
    // Golden rings while the seat is called to bid (after waveDelay ms).
    property bool waveActive: false
    property int waveDelay: 0

    readonly property alias avatarBox: avatarBox
    readonly property real borderWidth: 3

    signal avatarClicked()
    signal waveDelayConsumed()

    width: boxSize
    height: boxSize + nameGap + nameText.height
    z: 1

    Rectangle {
        id: avatarBox
        objectName: "avatarBox"
        width: seat.boxSize
        height: seat.boxSize
        radius: 5
        color: "#80808080"
        border.width: seat.borderWidth
        border.color: seat.isCurrent ? "#ffff66" : "#888888"

        Image {
            anchors.fill: parent
            anchors.margins: seat.borderWidth
            source: seat.avatarSource
            sourceSize.width: width
            sourceSize.height: height
            fillMode: Image.PreserveAspectFit
            smooth: true
        }

        // Time left to play, as a fill rising from the bottom.
        Rectangle {
            objectName: "turnGauge"
            readonly property real innerHeight: avatarBox.height - 2 * seat.borderWidth
            visible: seat.showGauge
            x: seat.borderWidth
            width: avatarBox.width - 2 * seat.borderWidth
            height: innerHeight * Math.max(0, Math.min(1, seat.timeRemaining / Math.max(1, seat.maxTime)))
            y: avatarBox.height - seat.borderWidth - height
            radius: 2
            color: seat.timeRemaining <= 3 ? "#60FF3333" : seat.timeRemaining <= 7 ? "#60FFAA00" : "#6000CC00"

            Behavior on height {
                NumberAnimation { duration: Theme.durationMedium }
            }
            Behavior on color {
                ColorAnimation { duration: Theme.durationMedium }
            }
        }

        BidWave {
            anchors.fill: parent
            waveRadius: avatarBox.radius
            active: seat.waveActive
            startDelay: seat.waveDelay
            onDelayConsumed: seat.waveDelayConsumed()
        }

        MouseArea {
            anchors.fill: parent
            enabled: seat.clickable
            cursorShape: Qt.PointingHandCursor
            onClicked: seat.avatarClicked()
        }
    }

    Text {
        id: nameText
        objectName: "seatName"
        anchors.horizontalCenter: avatarBox.horizontalCenter
        y: avatarBox.height + seat.nameGap
        width: Math.min(implicitWidth, seat.nameMaxWidth)
        text: seat.playerName
        textFormat: Text.PlainText
        // A name a little too long for its box is drawn smaller rather
        // than cut; only a much longer one ends in an ellipsis.
        elide: Text.ElideRight
        fontSizeMode: Text.HorizontalFit
        minimumPixelSize: Math.max(1, Math.round(0.65 * seat.nameSize))
        horizontalAlignment: Text.AlignHCenter
        font.bold: true
        font.pixelSize: Math.max(1, seat.nameSize)
        color: seat.isCurrent ? "#ffff66" : "white"
    }

    Banner {
        objectName: "seatBanner"
        visible: seat.bannerDef !== null
        width: seat.boxSize / 0.722
        height: seat.boxSize * 50 / 280
        anchors.horizontalCenter: avatarBox.horizontalCenter
        y: avatarBox.height + seat.borderWidth - height
        z: 2
        bannerText: seat.bannerDef ? seat.bannerDef.text : ""
        topColor: seat.bannerDef ? seat.bannerDef.topColor : "transparent"
        midColor: seat.bannerDef ? seat.bannerDef.midColor : "transparent"
        bottomColor: seat.bannerDef ? seat.bannerDef.bottomColor : "transparent"
        borderColor: seat.bannerDef ? seat.bannerDef.borderColor : "transparent"
        innerBorderColor: seat.bannerDef ? seat.bannerDef.innerBorderColor : "transparent"
    }
}
