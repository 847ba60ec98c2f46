// The belote auction, shown to all four players: the turned-up card, then
// "Prendre" or "Passer" in the first turn and a choice of the other three
// suits in the second. Only the player whose turn it is can press.
import QtQuick
import Coinche.Game

Rectangle {
    id: panel

    property int maxTime: TableClocks.bidSeconds
    property int timeRemaining: maxTime
    property bool alertSoundPlayed: false
    property int dotCount: 0

    readonly property bool hasModel: gameModel !== null
    readonly property bool myTurn: hasModel && gameModel.biddingPlayer === gameModel.myPosition
    // Off once the player's choice is sent: one click, one message.
    readonly property bool canAct: hasModel && gameModel.awaitingLocalBid
    readonly property int round: hasModel ? gameModel.beloteBidRound : 1
    readonly property int turnedSuit: hasModel ? gameModel.retourneeSuit : -1
    readonly property var secondRoundSuits: otherSuits(turnedSuit)
    readonly property alias countdown: countdown

    signal clockAlert()
    signal clockStopped()

    // The three suits other than the turned-up one, colours alternating:
    // red, black, red or black, red, black.
    function otherSuits(turned: int): var {
        const reds = []
        const blacks = []
        for (const s of [3, 4, 5, 6]) {
            if (s === turned)
                continue
            if (s === 3 || s === 5)
                reds.push(s)
            else
                blacks.push(s)
        }
        if (reds.length + blacks.length !== 3)
            return reds.concat(blacks)
        return reds.length === 2 ? [reds[0], blacks[0], reds[1]] : [blacks[0], reds[0], blacks[1]]
    }

    function restartCountdown() {
        timeRemaining = maxTime
        alertSoundPlayed = false
        if (visible)
            countdown.restart()
    }

    function act(call: var) {
        countdown.stop()
        call()
    }

    color: Qt.rgba(0, 0, 0, 0.92)
    radius: 10
    border.width: (parent ? parent.width : width) * 0.002
    border.color: Theme.gold

    onVisibleChanged: {
        if (visible) {
            restartCountdown()
        } else {
            countdown.stop()
            clockStopped()
        }
    }
    Component.onCompleted: {
        if (visible)
            restartCountdown()
    }

    Connections {
        target: gameModel
        ignoreUnknownSignals: true
        function onBiddingPlayerChanged() {
            panel.restartCountdown()
        }
        function onBeloteBidRoundChanged() {
            panel.restartCountdown()
        }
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
            if (panel.timeRemaining <= 0)
                stop()
        }
    }

    Timer {
        interval: 500
        repeat: true
        running: panel.visible && !panel.myTurn
        onTriggered: panel.dotCount = (panel.dotCount + 1) % 4
    }

    Column {
        anchors.fill: parent
        anchors.margins: panel.width * 0.04
        spacing: panel.height * 0.025

        Row {
            anchors.horizontalCenter: parent.horizontalCenter
            // A long title on a narrow panel shrinks to the panel's width.
            scale: implicitWidth > 0 ? Math.min(1, parent.width / implicitWidth) : 1

            Text {
                objectName: "beloteTitle"
                text: panel.myTurn ? qsTr("A vous d'annoncez !")
                                   : (panel.hasModel ? gameModel.getPlayerName(gameModel.biddingPlayer) : "") + qsTr(" annonce ")
                textFormat: Text.PlainText
                color: Theme.gold
                font.bold: true
                font.pixelSize: Math.max(1, panel.height * 0.1)
            }
            Text {
                visible: !panel.myTurn
                width: panel.height * 0.25
                text: ".".repeat(panel.dotCount)
                color: Theme.gold
                font.bold: true
                font.pixelSize: Math.max(1, panel.height * 0.1)
            }
        }

        TimeBar {
            width: parent.width
            height: panel.height * 0.05
            remaining: panel.timeRemaining
            total: panel.maxTime
            orangeAt: 10
            redAt: 5
        }

        Row {
            spacing: panel.width * 0.04

            Card {
                objectName: "turnedUpCard"
                width: panel.height * 0.42
                height: panel.height * 0.66
                enabled: false
                value: panel.hasModel && gameModel.retourneeValue >= 0 && gameModel.retourneeSuit >= 0
                       ? gameModel.retourneeValue : 7
                suit: panel.hasModel && gameModel.retourneeValue >= 0 && gameModel.retourneeSuit >= 0
                      ? gameModel.retourneeSuit : 3
            }

            Item {
                width: panel.width * 0.92 - panel.height * 0.42 - panel.width * 0.04
                height: panel.height * 0.66

                component ChoiceButton: TableButton {
                    width: panel.width * 0.28
                    height: panel.height * 0.22
                    radius: 5
                    borderWidth: 2
                    textSize: panel.height * 0.08
                    enabled: panel.canAct
                    opacity: enabled ? 1 : 0.5
                }

                Column {
                    objectName: "firstRound"
                    anchors.centerIn: parent
                    spacing: panel.height * 0.05
                    visible: panel.round === 1

                    ChoiceButton {
                        objectName: "prendreButton"
                        text: qsTr("Prendre")
                        baseColor: "#005500"
                        hoverColor: "#00aa00"
                        pressedColor: "#007700"
                        disabledColor: Theme.panel
                        disabledBorderColor: "#555555"
                        disabledTextColor: "#777777"
                        onClicked: panel.act(() => gameModel.prendreBid(gameModel.retourneeSuit))
                    }
                    ChoiceButton {
                        objectName: "beloteFirstPassButton"
                        text: qsTr("Passer")
                        baseColor: Theme.disabledFill
                        hoverColor: "#666666"
                        pressedColor: "#444444"
                        borderColor: "#888888"
                        textColor: "#cccccc"
                        disabledColor: Theme.panelDeep
                        disabledBorderColor: "#444444"
                        disabledTextColor: "#555555"
                        onClicked: panel.act(() => gameModel.passBeloteBid())
                    }
                }

                Column {
                    objectName: "secondRound"
                    anchors.centerIn: parent
                    spacing: panel.height * 0.05
                    visible: panel.round !== 1

                    Row {
                        anchors.horizontalCenter: parent.horizontalCenter
                        spacing: panel.width * 0.02

                        Repeater {
                            model: panel.secondRoundSuits

                            TableButton {
                                required property int modelData
                                readonly property bool red: modelData === 3 || modelData === 5
                                objectName: "suitChoice" + modelData
                                width: panel.height * 0.32
                                height: width
                                radius: 5
                                borderWidth: 2
                                enabled: panel.canAct
                                opacity: enabled ? 1 : 0.4
                                baseColor: "lightgrey"
                                hoverColor: "#555555"
                                pressedColor: Theme.disabledFill
                                disabledColor: "#666666"
                                borderColor: red ? "#E60000" : "#cccccc"
                                disabledBorderColor: "#555555"
                                iconInset: 0.2
                                iconSource: ["qrc:/resources/icons/heart.svg", "qrc:/resources/icons/clover.svg",
                                             "qrc:/resources/icons/diamond.svg", "qrc:/resources/icons/spade.svg"][modelData - 3]
                                onClicked: panel.act(() => gameModel.prendreBid(modelData))
                            }
                        }
                    }

                    ChoiceButton {
                        objectName: "beloteSecondPassButton"
                        anchors.horizontalCenter: parent.horizontalCenter
                        text: qsTr("Passer")
                        textSize: panel.height * 0.07
                        baseColor: Theme.disabledFill
                        hoverColor: "#666666"
                        pressedColor: "#444444"
                        borderColor: "#888888"
                        textColor: "#cccccc"
                        disabledColor: Theme.panelDeep
                        disabledBorderColor: "#444444"
                        disabledTextColor: "#555555"
                        onClicked: panel.act(() => gameModel.passBeloteBid())
                    }
                }
            }
        }
    }
}
