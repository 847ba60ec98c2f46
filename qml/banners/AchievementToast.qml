// Slides down from the top edge to announce a banner earned during a game.
import QtQuick

Item {
    id: toast

    function show(achievementId: string, tier: string) {
        const e = BannerCatalogue.entry(achievementId, tier)
        if (!e)
            return
        banner.bannerText = e.text
        banner.topColor = e.topColor
        banner.midColor = e.midColor
        banner.bottomColor = e.bottomColor
        banner.borderColor = e.borderColor
        banner.innerBorderColor = e.innerBorderColor
        slideOut.stop()
        slideIn.stop()
        y = -height
        visible = true
        slideIn.start()
        holdTimer.restart()
    }

    function hide() {
        holdTimer.stop()
        slideIn.stop()
        slideOut.start()
    }

    readonly property alias bannerText: banner.bannerText

    width: parent ? parent.width * 0.35 : 0
    height: parent ? parent.height * 0.09 : 0
    x: parent ? (parent.width - width) / 2 : 0
    y: -height
    z: 2000
    visible: false

    NumberAnimation {
        id: slideIn
        target: toast; property: "y"
        to: toast.parent ? toast.parent.height * 0.01 : 0
        duration: Theme.durationLong
        easing.type: Easing.OutBack
    }

    NumberAnimation {
        id: slideOut
        target: toast; property: "y"
        to: -toast.height
        duration: Theme.durationMedium
        easing.type: Easing.InQuad
        onFinished: toast.visible = false
    }

    Timer {
        id: holdTimer
        interval: 7000
        onTriggered: toast.hide()
    }

    Column {
        anchors.horizontalCenter: parent.horizontalCenter
        spacing: toast.height * 0.06

        Row {
            anchors.horizontalCenter: parent.horizontalCenter
            spacing: toast.height * 0.08

            Image {
                source: "qrc:/resources/icons/trophy.svg"
                width: toast.height * 0.32
                height: width
                sourceSize.width: width
                sourceSize.height: height
            }

            Text {
                text: qsTr("Bannière débloquée !")
                font.pixelSize: Math.max(1, toast.height * 0.32)
                font.bold: true
                color: Theme.gold
                style: Text.Outline
                styleColor: "black"
            }
        }

        Banner {
            id: banner
            anchors.horizontalCenter: parent.horizontalCenter
            width: toast.width * 0.75
            height: toast.height * 0.52
        }
    }
}
