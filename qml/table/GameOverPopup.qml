// The end of the game: won or lost for the local team, both teams' names and
// final scores, and the way back to the menu.
import QtQuick
import QtQuick.Layouts
import Coinche.Game

GlowDialog {
    id: popup

    property int winnerTeam: 1
    property int scoreTeam1: 0
    property int scoreTeam2: 0
    property int myPosition: 0
    property var playerNames: []
    // The check of the deals (DealAudit), shown under the scores.
    property DealAudit dealAudit: null
    // The kept game's id when the server kept it for a review, else "".
    property string reviewId: ""

    readonly property int myTeam: myPosition % 2 === 0 ? 1 : 2
    readonly property bool iWon: myTeam === winnerTeam
    readonly property real widthRatio: width / 1024
    readonly property real heightRatio: height / 768
    readonly property real r: Math.min(widthRatio, heightRatio)
    readonly property color resultColor: iWon ? Theme.online : Theme.error

    function nameOf(seat: int): string {
        return playerNames && playerNames.length > seat && playerNames[seat] ? playerNames[seat] : ""
    }

    signal returnToMenu()
    signal reviewRequested()

    backdropColor: "#CC000000"
    frameColor: Theme.gold
    unit: r
    dialogWidth: width * 0.75
    dialogHeight: height * 0.85

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: Theme.spaceRoomy(popup.r)
        spacing: Theme.spaceTight(popup.r)

        Image {
            objectName: "resultIcon"
            Layout.alignment: Qt.AlignHCenter
            Layout.preferredWidth: 60 * popup.r
            Layout.preferredHeight: 60 * popup.r
            source: popup.iWon ? "qrc:/resources/icons/trophy.svg" : "qrc:/resources/icons/loudly-crying-face.svg"
            sourceSize.width: width
            sourceSize.height: height

            SequentialAnimation on scale {
                running: popup.iWon && popup.visible && AppState.active
                loops: Animation.Infinite
                NumberAnimation { to: 1.2; duration: 800 }
                NumberAnimation { to: 1.0; duration: 800 }
            }
        }

        Text {
            objectName: "resultTitle"
            Layout.alignment: Qt.AlignHCenter
            text: popup.iWon ? qsTr("VICTOIRE !") : qsTr("DÉFAITE")
            color: popup.resultColor
            font.bold: true
            font.pixelSize: Math.max(1, Theme.headline(popup.r))
            style: Text.Outline
            styleColor: "black"
        }

        Rectangle {
            id: band
            Layout.fillWidth: true
            Layout.preferredHeight: 70 * popup.heightRatio
            radius: Theme.cornerWide(popup.r)
            border.width: 3 * popup.r
            border.color: popup.resultColor
            gradient: Gradient {
                GradientStop { position: 0.0; color: popup.iWon ? "#003300" : "#330000" }
                GradientStop { position: 1.0; color: Theme.panelDeep }
            }

            SequentialAnimation on border.width {
                running: popup.iWon && popup.visible && AppState.active
                loops: Animation.Infinite
                NumberAnimation { to: 5 * popup.r; duration: 600 }
                NumberAnimation { to: 3 * popup.r; duration: 600 }
            }

            Row {
                anchors.centerIn: parent
                spacing: Theme.spaceSnug(popup.r)

                component Confetti: Image {
                    anchors.verticalCenter: parent.verticalCenter
                    visible: popup.iWon
                    source: "qrc:/resources/icons/confetti.svg"
                    width: 28 * popup.r
                    height: width
                    sourceSize.width: width
                    sourceSize.height: height
                }

                Confetti {}
                Text {
                    objectName: "resultLine"
                    anchors.verticalCenter: parent.verticalCenter
                    text: popup.iWon ? qsTr("VOTRE ÉQUIPE A GAGNÉ !") : qsTr("VOTRE ÉQUIPE A PERDU")
                    color: popup.resultColor
                    font.bold: true
                    font.pixelSize: Math.max(1, Theme.subtitle(popup.r))
                    style: Text.Outline
                    styleColor: "black"
                }
                Confetti {}
            }
        }

        Rectangle {
            Layout.fillWidth: true
            Layout.preferredHeight: 160 * popup.heightRatio
            radius: Theme.cornerWide(popup.r)
            color: Theme.panel
            border.width: 2 * popup.r
            border.color: Theme.gold

            ColumnLayout {
                anchors.fill: parent
                anchors.margins: Theme.spaceTight(popup.r)
                spacing: 6 * popup.r

                Row {
                    Layout.alignment: Qt.AlignHCenter
                    spacing: 8 * popup.r
                    Image {
                        anchors.verticalCenter: parent.verticalCenter
                        source: "qrc:/resources/icons/increase-stats.svg"
                        width: 24 * popup.r
                        height: width
                        sourceSize.width: width
                        sourceSize.height: height
                    }
                    Text {
                        anchors.verticalCenter: parent.verticalCenter
                        text: qsTr("SCORES FINAUX")
                        color: Theme.gold
                        font.bold: true
                        font.pixelSize: Math.max(1, Theme.label(popup.r))
                    }
                }

                RowLayout {
                    Layout.fillWidth: true
                    Layout.fillHeight: true
                    spacing: 15 * popup.widthRatio

                    component TeamBox: Rectangle {
                        id: teamBox
                        property int team: 1
                        property string names: ""
                        property int score: 0
                        readonly property bool winner: popup.winnerTeam === team
                        Layout.fillWidth: true
                        Layout.fillHeight: true
                        radius: Theme.cornerSmall(popup.r)
                        color: winner ? "#002200" : "#220000"
                        border.width: 2 * popup.r
                        border.color: winner ? Theme.online : Theme.error

                        Column {
                            anchors.centerIn: parent
                            width: parent.width - 16 * popup.r
                            Text {
                                objectName: "teamNames"
                                width: parent.width
                                horizontalAlignment: Text.AlignHCenter
                                text: teamBox.names
                                textFormat: Text.PlainText
                                wrapMode: Text.Wrap
                                maximumLineCount: 2
                                elide: Text.ElideRight
                                color: "#cccccc"
                                font.bold: true
                                font.pixelSize: Math.max(1, 16 * popup.r)
                            }
                            Text {
                                objectName: "teamScore"
                                width: parent.width
                                horizontalAlignment: Text.AlignHCenter
                                text: teamBox.score
                                color: teamBox.border.color
                                font.bold: true
                                font.pixelSize: Math.max(1, 40 * popup.r)
                                style: Text.Outline
                                styleColor: "black"
                            }
                        }
                    }

                    TeamBox {
                        objectName: "team1Box"
                        team: 1
                        names: popup.nameOf(0) + " & " + popup.nameOf(2)
                        score: popup.scoreTeam1
                    }
                    Rectangle {
                        Layout.preferredWidth: 3 * popup.r
                        Layout.fillHeight: true
                        gradient: Gradient {
                            GradientStop { position: 0.0; color: Theme.gold }
                            GradientStop { position: 0.5; color: "white" }
                            GradientStop { position: 1.0; color: Theme.gold }
                        }
                    }
                    TeamBox {
                        objectName: "team2Box"
                        team: 2
                        names: popup.nameOf(1) + " & " + popup.nameOf(3)
                        score: popup.scoreTeam2
                    }
                }
            }
        }

        VerifiedDealsMark {
            objectName: "verifiedDealsMark"
            Layout.fillWidth: true
            audit: popup.dealAudit
            unit: popup.r
        }

        RowLayout {
            Layout.fillWidth: true
            Layout.preferredHeight: 140 * popup.heightRatio
            spacing: Theme.space(popup.r)

            ShinyButton {
                objectName: "reviewGameButton"
                visible: popup.reviewId !== ""
                Layout.fillWidth: true
                Layout.fillHeight: true
                unit: popup.r
                textSize: 24 * popup.r
                iconSize: 30 * popup.r
                text: qsTr(" REVOIR LA PARTIE ")
                iconSource: "qrc:/resources/icons/increase-stats.svg"
                onClicked: popup.reviewRequested()
            }
            ShinyButton {
                objectName: "returnToMenuButton"
                Layout.fillWidth: true
                Layout.fillHeight: true
                unit: popup.r
                // Two side by side take the smaller text.
                textSize: (popup.reviewId !== "" ? 24 : 40) * popup.r
                iconSize: (popup.reviewId !== "" ? 30 : 40) * popup.r
                text: qsTr(" RETOUR AU MENU ")
                iconSource: "qrc:/resources/icons/home-fireplace.svg"
                onClicked: popup.returnToMenu()
            }
        }
    }

    // Confetti falling over the whole view for a win.
    overlay: Repeater {
        model: popup.iWon ? 30 : 0

        Rectangle {
            width: 8 * popup.r
            height: width
            radius: width / 2
            color: Qt.hsla(Math.random(), 0.8, 0.6, 0.8)
            x: Math.random() * popup.width

            NumberAnimation on y {
                running: popup.visible
                from: -20
                to: popup.height + 20
                duration: 3000 + Math.random() * 2000
                loops: Animation.Infinite
            }
            RotationAnimation on rotation {
                running: popup.visible
                from: 0
                to: 360
                duration: 1000 + Math.random() * 1000
                loops: Animation.Infinite
            }
        }
    }
}
