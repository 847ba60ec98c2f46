// The local player's bid in coinche: pages of three bids above the standing
// one, a suit chooser for the bid picked, "Passer", and twenty seconds to
// decide. Nothing is sent when the time runs out: the server decides.
import QtQuick
import Coinche.Game

Rectangle {
    id: panel

    property int lastBidValue: 0
    property real borderSize: 2
    property int maxTime: TableClocks.bidSeconds
    property int timeRemaining: TableClocks.bidSeconds
    property bool alertSoundPlayed: false
    property int currentBidIndex: 0

    readonly property var bids: [
        { value: 1, label: qsTr("80") }, { value: 2, label: qsTr("90") },
        { value: 3, label: qsTr("100") }, { value: 4, label: qsTr("110") },
        { value: 5, label: qsTr("120") }, { value: 6, label: qsTr("130") },
        { value: 7, label: qsTr("140") }, { value: 8, label: qsTr("150") },
        { value: 9, label: qsTr("160") }, { value: 10, label: qsTr("Capot") },
        { value: 11, label: qsTr("Générale") }
    ]
    readonly property alias suitChooser: chooser
    readonly property alias countdown: countdown

    signal bidChosen(int bidValue, int suit)
    signal passed()
    signal clockAlert()
    signal clockStopped()

    // The first page starts at the first bid above the standing one.
    function firstPageIndex(): int {
        let n = 0
        for (const bid of bids) {
            if (bid.value <= lastBidValue)
                ++n
        }
        return n
    }

    function pageBack() {
        currentBidIndex = Math.max(0, currentBidIndex - 3)
    }

    function pageForward() {
        if (currentBidIndex + 3 < bids.length)
            currentBidIndex += 3
    }

    color: Qt.rgba(0, 0, 0, 0.92)
    radius: 10
    border.width: borderSize
    border.color: Theme.gold

    function opened() {
        timeRemaining = maxTime
        alertSoundPlayed = false
        currentBidIndex = firstPageIndex()
        countdown.restart()
    }

    function closed() {
        countdown.stop()
        clockStopped()
        chooser.close()
    }

    onVisibleChanged: visible ? opened() : closed()
    Component.onCompleted: {
        if (visible)
            opened()
    }

    Timer {
        id: countdown
        interval: 1000
        repeat: true
        onTriggered: {
            if (panel.timeRemaining > 0)
                --panel.timeRemaining
            if (panel.timeRemaining === 4 && !panel.alertSoundPlayed) {
                panel.alertSoundPlayed = true
                panel.clockAlert()
            }
            if (panel.timeRemaining <= 0) {
                chooser.close()
                stop()
            }
        }
    }

    Column {
        anchors.fill: parent
        anchors.margins: panel.width * 0.04
        spacing: panel.height * 0.04

        Text {
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            fontSizeMode: Text.HorizontalFit
            minimumPixelSize: 6
            text: qsTr("Phase d'annonces")
            color: Theme.gold
            font.bold: true
            font.pixelSize: Math.max(1, panel.height * 0.1)
        }

        TimeBar {
            width: parent.width
            height: panel.height * 0.04
            remaining: panel.timeRemaining
            total: panel.maxTime
            orangeAt: 10
            redAt: 5
        }

        Row {
            anchors.horizontalCenter: parent.horizontalCenter
            spacing: panel.width * 0.02

            component Arrow: TableButton {
                width: panel.width * 0.16
                height: panel.height * 0.25
                baseColor: "#999999"
                hoverColor: "#777777"
                pressedColor: "#888888"
                disabledColor: "#222222"
                disabledBorderColor: Theme.disabledFill
                borderWidth: 1
                iconInset: 0.15
                iconOpacity: enabled ? 1 : 0.3
            }

            Arrow {
                objectName: "bidPageBack"
                enabled: panel.currentBidIndex > 0
                iconSource: "qrc:/resources/icons/left-arrowMainMenu.svg"
                onClicked: panel.pageBack()
            }

            Repeater {
                model: 3

                Item {
                    id: slot
                    required property int index
                    readonly property var bid: panel.bids[panel.currentBidIndex + index] ?? null
                    width: panel.width * 0.16
                    height: panel.height * 0.25

                    TableButton {
                        objectName: "bidButton" + slot.index
                        anchors.fill: parent
                        visible: slot.bid !== null
                        enabled: slot.bid !== null && slot.bid.value > panel.lastBidValue
                        text: slot.bid ? slot.bid.label : ""
                        textSize: panel.height * 0.08
                        baseColor: "#0099ff"
                        hoverColor: "#0080ff"
                        pressedColor: "#0066cc"
                        borderWidth: 1
                        onClicked: {
                            chooser.bidValue = slot.bid.value
                            chooser.open()
                        }
                    }
                }
            }

            Arrow {
                objectName: "bidPageForward"
                enabled: panel.currentBidIndex + 3 < panel.bids.length
                iconSource: "qrc:/resources/icons/right-arrowMainMenu.svg"
                onClicked: panel.pageForward()
            }
        }

        TableButton {
            objectName: "passButton"
            anchors.horizontalCenter: parent.horizontalCenter
            width: panel.width * 0.25
            height: panel.height * 0.25
            text: qsTr("Passer")
            fontFamily: Theme.fontFamily
            textSize: panel.height * 0.09
            radius: 8
            borderWidth: 0
            baseColor: "#ff0000"
            hoverColor: "#ff3333"
            pressedColor: "#cc0000"
            onClicked: {
                countdown.stop()
                panel.passed()
            }
        }
    }

    SuitChooser {
        id: chooser
        objectName: "suitChooser"
        width: panel.width * 0.95
        height: panel.height * 0.65
        x: (panel.width - width) / 2
        y: (panel.height - height) / 2
        onSuitChosen: (bidValue, suit) => {
            countdown.stop()
            panel.bidChosen(bidValue, suit)
        }
    }
}
