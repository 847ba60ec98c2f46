// Any registered player's statistics over the current screen, coinche or
// belote, with a way to ask them as a friend. Every statistics reply is
// taken, even while hidden: the next showing starts from the last one.
import QtQuick

Item {
    id: popup

    property string playerName: ""
    property bool hideFriendButton: false
    property bool isFriend: false
    property int selectedMode: 0
    property var stats: ({})

    // The figures of the last reply (missing keys read as 0).
    readonly property int gamesPlayed: count("gamesPlayed")
    readonly property int gamesWon: count("gamesWon")
    readonly property int winRate: Math.round((typeof stats.winRatio === "number" ? stats.winRatio : 0) * 100)
    readonly property int maxWinStreak: count("maxWinStreak")
    readonly property int coincheAttempts: count("coincheAttempts")
    readonly property int coincheSuccess: count("coincheSuccess")
    readonly property int annoncesCoinchees: count("annoncesCoinchees")
    readonly property int annoncesCoincheesgagnees: count("annoncesCoincheesgagnees")
    readonly property int surcoincheAttempts: count("surcoincheAttempts")
    readonly property int surcoincheSuccess: count("surcoincheSuccess")
    readonly property int annoncesSurcoinchees: count("annoncesSurcoinchees")
    readonly property int annoncesSurcoincheesGagnees: count("annoncesSurcoincheesGagnees")
    readonly property int capotAnnoncesTentes: count("capotAnnoncesTentes")
    readonly property int capotAnnoncesRealises: count("capotAnnoncesRealises")
    readonly property int generaleAttempts: count("generaleAttempts")
    readonly property int generaleSuccess: count("generaleSuccess")
    readonly property int beloteGamesPlayed: count("beloteGamesPlayed")
    readonly property int beloteGamesWon: count("beloteGamesWon")
    readonly property int beloteMaxWinStreak: count("beloteMaxWinStreak")
    readonly property int beloteCapots: count("beloteCapots")

    readonly property bool portrait: height > width
    readonly property real r: portrait ? Math.min(width / 600, height / 1024) : Math.min(width / 1024, height / 768)

    signal closePopup()
    signal addFriend(string playerName)

    function loadPlayerStats(name: string) {
        if (name === "") {
            console.warn("PlayerStatsPopup - Nom du joueur vide!")
            return
        }
        playerName = name
        networkManager.requestStats(name)
    }

    function count(key: string): int {
        const v = stats[key]
        return typeof v === "number" ? v : 0
    }

    function rate(success: int, attempts: int): string {
        return (attempts > 0 ? Math.round(success / attempts * 100) : 0) + " %"
    }

    readonly property var coincheSections: [
        { title: qsTr("🏆 VICTOIRES"), color: Theme.positive, columns: 2, items: [
            [qsTr("Parties jouées"), gamesPlayed], [qsTr("Victoires"), gamesWon],
            [qsTr("Taux de victoire"), winRate + " %"],
            [qsTr("Série de victoires"), maxWinStreak]] },
        { title: qsTr("🎯️ COINCHES"), color: "#FF9800", columns: 3, items: [
            [qsTr("Coinches tentées"), coincheAttempts], [qsTr("Coinches réussies"), coincheSuccess],
            [qsTr("Taux coinche"), rate(coincheSuccess, coincheAttempts)]] },
        { title: qsTr("🛡️ COINCHES SUBIES"), color: "#9C27B0", columns: 3, items: [
            [qsTr("Coinches subies"), annoncesCoinchees], [qsTr("Victoires"), annoncesCoincheesgagnees],
            [qsTr("Taux de victoire"), rate(annoncesCoincheesgagnees, annoncesCoinchees)]] },
        { title: qsTr("🔥️ SURCOINCHES"), color: "#FF9800", columns: 3, items: [
            [qsTr("Surcoinches tentées"), surcoincheAttempts], [qsTr("Surcoinches réussies"), surcoincheSuccess],
            [qsTr("Taux surcoinche"), rate(surcoincheSuccess, surcoincheAttempts)]] },
        { title: qsTr("🛡️ SURCOINCHES SUBIES"), color: "#9C27B0", columns: 3, items: [
            [qsTr("Surcoinches subies"), annoncesSurcoinchees], [qsTr("Victoires"), annoncesSurcoincheesGagnees],
            [qsTr("Taux de victoire"), rate(annoncesSurcoincheesGagnees, annoncesSurcoinchees)]] },
        { title: qsTr("💥 CAPOTS"), color: "#2196F3", columns: 3, items: [
            [qsTr("Capots annoncés"), capotAnnoncesTentes], [qsTr("Capots réussis"), capotAnnoncesRealises],
            [qsTr("Taux capot"), rate(capotAnnoncesRealises, capotAnnoncesTentes)]] },
        { title: qsTr("⭐ GÉNÉRALE"), color: "#E91E63", columns: 3, items: [
            [qsTr("Générales tentées"), generaleAttempts], [qsTr("Générales réussies"), generaleSuccess],
            [qsTr("Taux générale"), rate(generaleSuccess, generaleAttempts)]] }
    ]
    readonly property var beloteSections: [
        { title: qsTr("🏆 VICTOIRES"), color: Theme.positive, columns: 2, items: [
            [qsTr("Parties jouées"), beloteGamesPlayed], [qsTr("Victoires"), beloteGamesWon],
            [qsTr("Taux de victoire"), rate(beloteGamesWon, beloteGamesPlayed)],
            [qsTr("Série de victoires"), beloteMaxWinStreak]] },
        { title: qsTr("💥 CAPOTS"), color: "#2196F3", columns: 1, items: [
            [qsTr("Capots réalisés"), beloteCapots]] }
    ]

    anchors.fill: parent
    visible: false
    z: 1000

    Connections {
        target: networkManager
        function onMessageReceived(message: string) {
            let reply
            try {
                reply = JSON.parse(message)
            } catch (e) {
                console.warn("Erreur parsing stats:", e)
                return
            }
            if (!reply || reply.type !== "statsData")
                return
            popup.isFriend = reply.isFriend === true
            popup.stats = reply
        }
    }

    Item {
        anchors.fill: parent
        opacity: 0.8

        Rectangle {
            anchors.fill: parent
            color: "#CC000000"

            MouseArea {
                anchors.fill: parent
                hoverEnabled: true
                onClicked: popup.closePopup()
            }
        }

        Rectangle {
            id: box
            anchors.centerIn: parent
            width: parent.width * 0.9
            height: parent.height * 0.9
            radius: 30 * popup.r
            color: Theme.panelDeep
            border.width: 6 * popup.r
            border.color: Theme.gold

            // Clicks inside the box stay there.
            MouseArea {
                anchors.fill: parent
                hoverEnabled: true
            }

            Rectangle {
                id: header
                anchors.top: parent.top
                anchors.left: parent.left
                anchors.right: closeButton.left
                anchors.margins: Theme.spaceWide(popup.r)
                height: 120 * popup.r
                radius: Theme.cornerLarge(popup.r)
                color: Theme.panel

                Row {
                    anchors.centerIn: parent
                    spacing: 16 * popup.r
                    // A long name shrinks the title to the header.
                    scale: implicitWidth > 0 ? Math.min(1, 0.94 * header.width / implicitWidth) : 1
                    Image {
                        anchors.verticalCenter: parent.verticalCenter
                        source: "qrc:/resources/icons/increase-stats.svg"
                        width: 54 * popup.r
                        height: width
                        sourceSize.width: width
                        sourceSize.height: height
                    }
                    Text {
                        objectName: "statsTitle"
                        anchors.verticalCenter: parent.verticalCenter
                        text: qsTr("Statistiques de ") + popup.playerName
                        textFormat: Text.PlainText
                        color: Theme.gold
                        font.bold: true
                        font.pixelSize: Math.max(1, Theme.display(popup.r))
                    }
                }
            }

            TableButton {
                id: closeButton
                objectName: "closeStatsButton"
                anchors.top: parent.top
                anchors.right: parent.right
                anchors.margins: Theme.spaceMedium(popup.r)
                width: 80 * popup.r
                height: width
                radius: 16 * popup.r
                borderWidth: 0
                baseColor: "#cc0000"
                iconSource: "qrc:/resources/icons/cross-small.svg"
                iconInset: 0.15
                onClicked: popup.closePopup()
            }

            ModeSwitch {
                id: modeSwitch
                anchors.top: header.bottom
                anchors.topMargin: Theme.spaceMedium(popup.r)
                anchors.horizontalCenter: parent.horizontalCenter
                unit: popup.r
                labelSize: 40 * popup.r
                mode: popup.selectedMode
                onModeChanged: popup.selectedMode = mode
            }

            Flickable {
                id: scroller
                anchors.top: modeSwitch.bottom
                anchors.topMargin: Theme.spaceMedium(popup.r)
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.leftMargin: Theme.spaceWide(popup.r)
                anchors.rightMargin: Theme.spaceWide(popup.r)
                anchors.bottom: popup.hideFriendButton ? parent.bottom : friendButton.top
                anchors.bottomMargin: (popup.hideFriendButton ? 40 : 20) * popup.r
                clip: true
                contentHeight: sections.height
                boundsBehavior: Flickable.StopAtBounds

                Column {
                    id: sections
                    width: scroller.width
                    spacing: Theme.spaceWide(popup.r)

                    Repeater {
                        model: popup.selectedMode === 0 ? popup.coincheSections : popup.beloteSections

                        Column {
                            id: section
                            required property var modelData
                            width: sections.width
                            spacing: Theme.spaceMedium(popup.r)

                            Rectangle {
                                width: parent.width
                                height: 80 * popup.r
                                radius: Theme.cornerSmall(popup.r)
                                color: Theme.panel
                                Text {
                                    anchors.verticalCenter: parent.verticalCenter
                                    x: 30 * popup.r
                                    width: parent.width - 2 * x
                                    text: section.modelData.title
                                    color: section.modelData.color
                                    font.bold: true
                                    font.pixelSize: Math.max(1, 40 * popup.r)
                                    fontSizeMode: Text.HorizontalFit
                                    minimumPixelSize: 8
                                }
                            }

                            Grid {
                                columns: section.modelData.columns
                                columnSpacing: 20 * popup.r
                                rowSpacing: 20 * popup.r
                                width: parent.width

                                Repeater {
                                    model: section.modelData.items

                                    Text {
                                        required property var modelData
                                        width: (section.width - (section.modelData.columns - 1) * 20 * popup.r)
                                               / section.modelData.columns
                                        textFormat: Text.StyledText
                                        wrapMode: Text.WordWrap
                                        font.pixelSize: Math.max(1, popup.width * 0.019)
                                        color: "#CCCCCC"
                                        text: modelData[0] + ": <b><font color=\"#FFD700\">" + modelData[1] + "</font></b>"
                                    }
                                }
                            }
                        }
                    }
                }
            }

            TableButton {
                id: friendButton
                objectName: "friendButton"
                anchors.bottom: parent.bottom
                anchors.bottomMargin: Theme.spaceWide(popup.r)
                anchors.horizontalCenter: parent.horizontalCenter
                width: box.width * 0.4
                height: 100 * popup.r
                visible: !popup.hideFriendButton
                enabled: !popup.isFriend
                text: popup.isFriend ? qsTr("Déjà ami") : qsTr("Demander en ami")
                textSize: 40 * popup.r
                radius: Theme.cornerLarge(popup.r)
                borderWidth: 4 * popup.r
                baseColor: "#006600"
                hoverColor: "#006600"
                pressedColor: "#004400"
                borderColor: Theme.success
                disabledColor: "#555555"
                disabledBorderColor: "#888888"
                disabledTextColor: "#cccccc"
                onClicked: {
                    popup.addFriend(popup.playerName)
                    popup.closePopup()
                }
            }
        }
    }
}
