// The coach on the card just played: what it was worth against the best
// card with every hand known, the estimate from what the player could
// know, and the note of a card that cost 10 points or more; under it the
// reviewed seat's cards of the manche, the costly ones marked, and what
// they cost together.
import QtQuick
import QtQuick.Layouts

Rectangle {
    id: panel

    property var entry: ({})
    property var seatPlays: []
    property var summary: ({})
    property bool analysed: false
    property string playerName: ""
    property var names: []
    property int currentStep: 0
    property real unit: 1
    readonly property bool hasEntry: entry.seat !== undefined

    signal stepChosen(int step)

    function nameOf(seat: int): string {
        return names && names.length > seat ? names[seat] : ""
    }

    function points(v: real): string {
        return qsTr("%1 pts").arg(v)
    }

    radius: 14 * unit
    color: Qt.rgba(0, 0, 0, 0.55)
    border.color: entry.marked ? Theme.error : Theme.gold
    border.width: Math.max(1, (entry.marked ? 3 : 2) * unit)

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: 14 * panel.unit
        spacing: 6 * panel.unit

        Text {
            text: qsTr("LE COACH")
            color: Theme.gold
            font.bold: true
            font.pixelSize: Math.max(1, 24 * panel.unit)
        }

        Text {
            objectName: "coachPlaceholder"
            Layout.fillWidth: true
            visible: !panel.hasEntry
            wrapMode: Text.Wrap
            text: !panel.analysed ? qsTr("Cette partie n'a pas encore été analysée.")
                 : panel.currentStep === 0 ? qsTr("Avancez d'une carte pour voir l'avis du coach.")
                 : qsTr("Pas d'avis sur cette carte.")
            color: Theme.textSoft
            font.pixelSize: Math.max(1, 18 * panel.unit)
        }

        Text {
            objectName: "coachPlayed"
            Layout.fillWidth: true
            visible: panel.hasEntry
            wrapMode: Text.Wrap
            text: panel.hasEntry ? qsTr("Carte jouée par %1 : %2 (%3)").arg(panel.nameOf(panel.entry.seat))
                                       .arg(panel.entry.playedText).arg(panel.points(panel.entry.playedValue)) : ""
            color: "white"
            font.pixelSize: Math.max(1, 18 * panel.unit)
        }
        Text {
            objectName: "coachBest"
            Layout.fillWidth: true
            visible: panel.hasEntry
            wrapMode: Text.Wrap
            text: panel.hasEntry ? qsTr("Meilleure carte, toutes mains connues : %1 (%2)").arg(panel.entry.bestText).arg(panel.points(panel.entry.bestValue)) : ""
            color: "white"
            font.pixelSize: Math.max(1, 18 * panel.unit)
        }
        Text {
            objectName: "coachEstimate"
            Layout.fillWidth: true
            visible: panel.hasEntry && panel.entry.estimate !== undefined
            wrapMode: Text.Wrap
            text: visible ? qsTr("D'après ce que le joueur savait : %1 contre %2 avec %3 (perte estimée %4)")
                                .arg(panel.points(panel.entry.estimate.played))
                                .arg(panel.points(panel.entry.estimate.bestValue))
                                .arg(panel.entry.estimate.bestText).arg(panel.points(panel.entry.estimate.loss))
                          : ""
            color: Theme.textSoft
            font.pixelSize: Math.max(1, 16 * panel.unit)
        }
        Text {
            objectName: "coachLoss"
            Layout.fillWidth: true
            visible: panel.hasEntry
            text: panel.hasEntry ? qsTr("Perte : %1").arg(panel.points(panel.entry.loss)) : ""
            color: panel.entry.marked ? Theme.error : Theme.online
            font.bold: true
            font.pixelSize: Math.max(1, 20 * panel.unit)
        }
        Text {
            objectName: "coachNote"
            Layout.fillWidth: true
            visible: panel.hasEntry && panel.entry.marked && panel.entry.note !== ""
            wrapMode: Text.Wrap
            text: visible ? panel.entry.note : ""
            textFormat: Text.PlainText
            color: Theme.error
            font.bold: true
            font.pixelSize: Math.max(1, 19 * panel.unit)
        }

        Item { Layout.fillHeight: true; Layout.minimumHeight: 4 * panel.unit }

        Text {
            objectName: "mancheSummaryText"
            Layout.fillWidth: true
            wrapMode: Text.Wrap
            text: !panel.summary.analysed ? qsTr("Manche sans analyse pour %1.").arg(panel.playerName)
                  : qsTr("Cartes de %1 dans la manche : %2 perdus, %3 carte(s) marquée(s)")
                        .arg(panel.playerName).arg(panel.points(panel.summary.loss)).arg(panel.summary.marked)
            color: Theme.gold
            font.pixelSize: Math.max(1, 17 * panel.unit)
        }

        Row {
            objectName: "seatPlays"
            Layout.fillWidth: true
            spacing: 4 * panel.unit

            Repeater {
                model: panel.seatPlays

                Item {
                    required property var modelData
                    objectName: "seatPlay"
                    readonly property bool marked: modelData.marked
                    width: (panel.width - 28 * panel.unit - 7 * 4 * panel.unit) / 8
                    height: width / 0.66 + lossText.height

                    Card {
                        id: playCard
                        width: parent.width
                        height: width / 0.66
                        value: modelData.value
                        suit: modelData.suit
                        selected: modelData.step === panel.currentStep
                        enabled: false
                    }
                    Rectangle {
                        anchors.fill: playCard
                        visible: modelData.marked
                        color: "transparent"
                        radius: 5
                        border.color: Theme.error
                        border.width: Math.max(2, 4 * panel.unit)
                    }
                    Text {
                        id: lossText
                        anchors.top: playCard.bottom
                        anchors.horizontalCenter: parent.horizontalCenter
                        text: !modelData.analysed ? "" : modelData.loss > 0 ? "-" + modelData.loss : "0"
                        color: modelData.marked ? Theme.error : Theme.textMuted
                        font.bold: modelData.marked
                        font.pixelSize: Math.max(1, 14 * panel.unit)
                    }
                    MouseArea {
                        anchors.fill: parent
                        cursorShape: Qt.PointingHandCursor
                        onClicked: panel.stepChosen(modelData.step)
                    }
                }
            }
        }
    }
}
