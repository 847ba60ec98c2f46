// The player's own statistics, coinche or belote, from the server's
// "statsData" reply. Asked again each time the screen shows; every reply
// that comes while it is open replaces its figures.
import QtQuick
import QtQuick.Controls

Item {
    id: view

    property string playerName: ""
    property int selectedMode: 0

    property int gamesPlayed: 0
    property int gamesWon: 0
    property real winRatio: 0
    property int maxWinStreak: 0
    property int coincheAttempts: 0
    property int coincheSuccess: 0
    property int annoncesCoinchees: 0
    property int annoncesCoincheesgagnees: 0
    property int surcoincheAttempts: 0
    property int surcoincheSuccess: 0
    property int annoncesSurcoinchees: 0
    property int annoncesSurcoincheesGagnees: 0
    property int capotRealises: 0
    property int capotAnnoncesTentes: 0
    property int capotAnnoncesRealises: 0
    property int generaleAttempts: 0
    property int generaleSuccess: 0
    property int beloteGamesPlayed: 0
    property int beloteGamesWon: 0
    property int beloteMaxWinStreak: 0
    property int beloteCapots: 0

    // Upright, the menu design turned: against the landscape canvas the
    // cards of a phone held upright would be tall and their text tiny.
    readonly property bool portrait: height > width
    readonly property size canvas: portrait ? Qt.size(Theme.menuCanvas.height, Theme.menuCanvas.width)
                                            : Theme.menuCanvas
    readonly property real r: Math.min(width / canvas.width, height / canvas.height)
    readonly property real widthRatio: width / canvas.width
    readonly property real heightRatio: height / canvas.height
    readonly property alias flickable: flickable

    signal backToMenu()
    signal showGames()
    signal showAchievements(int capotAnnoncesRealises, int gamesWon, int coincheSuccess,
                            int annoncesCoincheesgagnees, int surcoincheSuccess, int beloteGamesWon)

    // success / attempts as a percentage with one decimal, "0%" for none.
    function rate(success: int, attempts: int): string {
        return attempts > 0 ? (success / attempts * 100).toFixed(1) + "%" : "0%"
    }

    function requestStats() {
        if (playerName !== "")
            networkManager.requestStats(playerName)
    }

    function readCount(reply: var, key: string): int {
        const v = reply[key]
        return typeof v === "number" ? Math.floor(v) : 0
    }

    function applyReply(reply: var) {
        gamesPlayed = readCount(reply, "gamesPlayed")
        gamesWon = readCount(reply, "gamesWon")
        winRatio = typeof reply.winRatio === "number" ? reply.winRatio : 0
        maxWinStreak = readCount(reply, "maxWinStreak")
        coincheAttempts = readCount(reply, "coincheAttempts")
        coincheSuccess = readCount(reply, "coincheSuccess")
        annoncesCoinchees = readCount(reply, "annoncesCoinchees")
        annoncesCoincheesgagnees = readCount(reply, "annoncesCoincheesgagnees")
        surcoincheAttempts = readCount(reply, "surcoincheAttempts")
        surcoincheSuccess = readCount(reply, "surcoincheSuccess")
        annoncesSurcoinchees = readCount(reply, "annoncesSurcoinchees")
        annoncesSurcoincheesGagnees = readCount(reply, "annoncesSurcoincheesGagnees")
        capotRealises = readCount(reply, "capotRealises")
        capotAnnoncesTentes = readCount(reply, "capotAnnoncesTentes")
        capotAnnoncesRealises = readCount(reply, "capotAnnoncesRealises")
        generaleAttempts = readCount(reply, "generaleAttempts")
        generaleSuccess = readCount(reply, "generaleSuccess")
        beloteGamesPlayed = readCount(reply, "beloteGamesPlayed")
        beloteGamesWon = readCount(reply, "beloteGamesWon")
        beloteMaxWinStreak = readCount(reply, "beloteMaxWinStreak")
        beloteCapots = readCount(reply, "beloteCapots")
    }

    readonly property var coincheSections: [
        { title: qsTr("VICTOIRES"), icon: "trophy", color: "#FFD700", victory: true, capots: false, cards: [
            [qsTr("Parties jouées"), String(gamesPlayed)], [qsTr("Victoires"), String(gamesWon)],
            [qsTr("Taux de victoire"), (winRatio * 100).toFixed(1) + "%"],
            [qsTr("Série de victoire"), String(maxWinStreak)]] },
        { title: qsTr("COINCHES"), icon: "target", color: "#ff6666", victory: false, capots: false, cards: [
            [qsTr("Tentatives"), String(coincheAttempts)], [qsTr("Réussies"), String(coincheSuccess)],
            [qsTr("Taux"), rate(coincheSuccess, coincheAttempts)]] },
        { title: qsTr("COINCHES SUBIES"), icon: "shield", color: "#6699ff", victory: false, capots: false, cards: [
            [qsTr("Subies"), String(annoncesCoinchees)], [qsTr("Gagnées malgré tout"), String(annoncesCoincheesgagnees)],
            [qsTr("Taux de victoire"), rate(annoncesCoincheesgagnees, annoncesCoinchees)]] },
        { title: qsTr("SURCOINCHES"), icon: "fire", color: "#ff9900", victory: false, capots: false, cards: [
            [qsTr("Tentatives"), String(surcoincheAttempts)], [qsTr("Réussies"), String(surcoincheSuccess)],
            [qsTr("Taux"), rate(surcoincheSuccess, surcoincheAttempts)]] },
        { title: qsTr("SURCOINCHES SUBIES"), icon: "shield2", color: "#cc66ff", victory: false, capots: false, cards: [
            [qsTr("Subies"), String(annoncesSurcoinchees)], [qsTr("Subies réussies"), String(annoncesSurcoincheesGagnees)],
            [qsTr("Taux de victoire"), rate(annoncesSurcoincheesGagnees, annoncesSurcoinchees)]] },
        { title: qsTr("CAPOTS"), icon: "bolt", color: "#ff6666", victory: false, capots: true, cards: [
            [qsTr("Réalisés"), String(capotRealises)], [qsTr("Annoncés tentés"), String(capotAnnoncesTentes)],
            [qsTr("Annoncés réussis"), String(capotAnnoncesRealises)],
            [qsTr("Taux annoncés"), rate(capotAnnoncesRealises, capotAnnoncesTentes)]] },
        { title: qsTr("GÉNÉRALES"), icon: "star", color: "#FF9800", victory: false, capots: false, cards: [
            [qsTr("Tentatives"), String(generaleAttempts)], [qsTr("Réussies"), String(generaleSuccess)],
            [qsTr("Taux"), rate(generaleSuccess, generaleAttempts)]] }
    ]
    readonly property var beloteSections: [
        { title: qsTr("VICTOIRES"), icon: "trophy", color: "#FFD700", victory: true, capots: false, cards: [
            [qsTr("Parties jouées"), String(beloteGamesPlayed)], [qsTr("Victoires"), String(beloteGamesWon)],
            [qsTr("Taux de victoire"), rate(beloteGamesWon, beloteGamesPlayed)],
            [qsTr("Série de victoire"), String(beloteMaxWinStreak)]] },
        { title: qsTr("CAPOTS"), icon: "bolt", color: "#ff6666", victory: false, capots: true, cards: [
            [qsTr("Réalisés"), String(beloteCapots)]] }
    ]

    Component.onCompleted: requestStats()
    onVisibleChanged: {
        if (visible) {
            console.log("StatsView visible, mise à jour des statistiques")
            requestStats()
        }
    }

    Connections {
        target: networkManager
        function onMessageReceived(message: string) {
            let reply
            try {
                reply = JSON.parse(message)
            } catch (e) {
                return
            }
            if (reply && reply.type === "statsData")
                view.applyReply(reply)
        }
    }

    StarryBackground {
        id: sky
        minRatio: view.r
    }

    Flickable {
        id: flickable
        objectName: "statsFlickable"
        // Drawn into a texture redrawn only when something in it changes
        // or it scrolls: the stars behind repaint the window every frame,
        // and shading every glyph again each time costs more than the sky.
        // Whole-pixel margins keep the texture sharp.
        anchors.fill: parent
        anchors.margins: Math.round(20 * view.r)
        // Below the back and trophy buttons (40 + 100 from the top), so that
        // nothing scrolls under them.
        anchors.topMargin: Math.round(150 * view.r)
        layer.enabled: GraphicsInfo.api !== GraphicsInfo.Software
        // One texel per pixel while the screen stands still, smoothed while
        // it slides.
        layer.smooth: !sky.screenStill
        contentHeight: content.height
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: ScrollBar {}

        Column {
            id: content
            width: flickable.width
            spacing: Theme.spaceMedium(view.r)

            // Between the back and trophy buttons: on a narrow window the
            // title shrinks rather than run under them.
            Text {
                anchors.horizontalCenter: parent.horizontalCenter
                width: parent.width - 2 * 150 * view.r
                horizontalAlignment: Text.AlignHCenter
                fontSizeMode: Text.HorizontalFit
                minimumPixelSize: 4
                topPadding: 30 * view.r
                text: qsTr("STATISTIQUES DE JEU")
                font.pixelSize: Math.max(1, Theme.headline(view.r))
                font.bold: true
                color: "#FFD700"
                style: Text.Outline
                styleColor: "black"
            }

            Row {
                anchors.horizontalCenter: parent.horizontalCenter
                spacing: Theme.spaceTight(view.r)

                // The bust picture rather than the emoji, which needs an
                // emoji font the player may not have.
                Image {
                    objectName: "playerIcon"
                    anchors.verticalCenter: parent.verticalCenter
                    source: "qrc:/resources/icons/bust-in-silhouette.svg"
                    width: 26 * view.r
                    height: width
                    sourceSize.width: Math.max(1, width)
                    sourceSize.height: Math.max(1, height)
                }

                Text {
                    objectName: "statsPlayerName"
                    anchors.verticalCenter: parent.verticalCenter
                    text: view.playerName
                    textFormat: Text.PlainText
                    font.pixelSize: Math.max(1, Math.min(Theme.subtitle(view.r), 24))
                    font.bold: true
                    color: Theme.gold
                }
            }

            ReviewButton {
                objectName: "myGamesButton"
                anchors.horizontalCenter: parent.horizontalCenter
                unit: view.r * 1.3
                text: qsTr("MES PARTIES")
                onClicked: view.showGames()
            }

            ModeSwitch {
                id: modeSwitch
                objectName: "statsModeSwitch"
                anchors.horizontalCenter: parent.horizontalCenter
                unit: view.r
                labelSize: 32 * view.r
                mode: view.selectedMode
                onModeChanged: view.selectedMode = mode
            }

            Repeater {
                model: view.selectedMode === 0 ? view.coincheSections : view.beloteSections

                StatsSection {
                    required property var modelData
                    objectName: "section_" + modelData.title
                    width: content.width
                    ratio: view.r
                    widthRatio: view.widthRatio
                    heightRatio: view.heightRatio
                    title: modelData.title
                    iconName: modelData.icon
                    accent: modelData.color
                    victory: modelData.victory
                    capots: modelData.capots
                    cards: modelData.cards
                }
            }

            AppButton {
                id: homeButton
                objectName: "backToMenuButton"
                anchors.horizontalCenter: parent.horizontalCenter
                width: 340 * view.widthRatio
                height: 120 * view.heightRatio
                scale: down ? 0.95 : 1
                text: qsTr(" RETOUR AU MENU ")
                background: Rectangle {
                    radius: 30 * view.r
                    color: homeButton.down ? "#006699" : homeButton.hovered ? "#0088cc" : "#0077bb"
                    border.color: Theme.gold
                    border.width: 2 * view.r
                    clip: true

                    Rectangle {
                        x: parent.border.width
                        y: parent.border.width
                        width: parent.width - 2 * x
                        height: (parent.height - 2 * y) * 0.42
                        radius: parent.radius
                        gradient: Gradient {
                            GradientStop { position: 0.0; color: "#21ffffff" }
                            GradientStop { position: 1.0; color: Theme.whiteClear }
                        }
                    }
                }
                contentItem: Item {
                    Row {
                        anchors.centerIn: parent
                        spacing: Theme.spaceTight(view.r)

                        Image {
                            anchors.verticalCenter: parent.verticalCenter
                            source: "qrc:/resources/icons/home-fireplace.svg"
                            width: 32 * view.r
                            height: width
                            sourceSize.width: Math.max(1, width)
                            sourceSize.height: Math.max(1, height)
                        }

                        Text {
                            anchors.verticalCenter: parent.verticalCenter
                            text: homeButton.text
                            font.pixelSize: Math.max(1, Theme.title(view.r))
                            font.bold: true
                            color: "white"
                            style: Text.Outline
                            styleColor: "black"
                        }
                    }
                }
                onClicked: view.backToMenu()
            }

            Item {
                width: 1
                height: 10 * view.r
            }
        }
    }

    StatsBackButton {
        objectName: "statsBackButton"
        ratio: view.r
        onClicked: view.backToMenu()
    }

    AppButton {
        id: trophyButton
        objectName: "achievementsButton"
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.margins: Theme.spaceWide(view.r)
        width: 100 * view.r
        height: width
        padding: 20 * view.r
        background: Rectangle {
            radius: Theme.cornerSmall(view.r)
            border.color: Theme.gold
            border.width: 3 * view.r
            clip: true
            gradient: Gradient {
                GradientStop { position: 0.0; color: trophyButton.down ? "#0088cc" : "#0099dd" }
                GradientStop { position: 1.0; color: trophyButton.down ? "#004477" : "#0077bb" }
            }

            Rectangle {
                x: parent.border.width
                y: parent.border.width
                width: parent.width - 2 * x
                height: (parent.height - 2 * y) * 0.42
                radius: parent.radius
                color: "#21ffffff"
            }
        }
        contentItem: Image {
            source: "qrc:/resources/icons/trophy.svg"
            fillMode: Image.PreserveAspectFit
            sourceSize.width: width
            sourceSize.height: height
        }
        onClicked: view.showAchievements(view.capotAnnoncesRealises, view.gamesWon, view.coincheSuccess,
                                         view.annoncesCoincheesgagnees, view.surcoincheSuccess,
                                         view.beloteGamesWon)
    }
}
