// The main menu: game mode, the player's avatar, banner and name, the three
// ways to play, the connection state and the four corner screens.
import QtQuick
import QtQuick.Controls

Item {
    id: menu

    property bool matchmakingInterrupted: false
    property string guestMessage: ""

    readonly property real minRatio: mainWindow.minRatio
    readonly property real widthRatio: mainWindow.widthRatio
    readonly property real heightRatio: mainWindow.heightRatio
    readonly property bool isGuest: mainWindow.accountType === "guest"
    readonly property bool accountFeaturesEnabled: !isGuest && networkManager.connected
    readonly property alias avatarPopup: avatarPopup
    readonly property alias avatarSelector: avatarSelector
    // The falling suits move only while the menu is seen (not under a screen
    // pushed on it) and the application is in front.
    readonly property bool decorating: visible && AppState.active
    // They hold still, without starting over, while the avatar popup stands
    // open: behind its dim each of their moves repaints every layer above
    // them (the dim, the popup's box, the banner list), which costs the
    // popup screens more than the sky. They go on once the popup closes.
    readonly property bool suitsHeld: avatarPopup.opened

    signal friendsRequested()
    signal statsRequested()
    signal rulesRequested()
    signal settingsRequested()
    signal matchmakingRequested()
    signal privateGameRequested()

    function modeName(): string {
        return mainWindow.selectedMode === 0 ? "coinche" : "belote"
    }

    function changeMode(step: int) {
        const next = mainWindow.selectedMode + step
        if (next < 0 || next > 1)
            return
        mainWindow.selectedMode = next
        if (AudioSettings.effectsEnabled && AppState.active)
            woosh.play()
    }

    function playOnline() {
        networkManager.gameMode = modeName()
        const name = networkManager.playerPseudo !== "" ? networkManager.playerPseudo
                                                        : mainWindow.loggedInPlayerName
        networkManager.registerPlayer(name, networkManager.playerAvatar)
        matchmakingRequested()
    }

    function playPrivate() {
        networkManager.registerPlayer(mainWindow.getPlayerName(), networkManager.playerAvatar)
        privateGameRequested()
    }

    function playTraining() {
        networkManager.gameMode = modeName()
        networkManager.registerPlayer(mainWindow.getPlayerName(), networkManager.playerAvatar)
        networkManager.joinTraining()
    }

    function showGuestMessage(text: string) {
        if (guestMessageBox.visible)
            return
        guestMessage = text
        guestMessageBox.show()
    }

    onMatchmakingInterruptedChanged: {
        if (matchmakingInterrupted)
            interruptedToast.show()
    }
    Component.onCompleted: {
        if (matchmakingInterrupted)
            interruptedToast.show()
    }

    ShortSound {
        id: woosh
        soundSource: "qrc:/resources/sons/woosh.wav"
    }

    StarryBackground {
        id: sky
        minRatio: menu.minRatio
    }

    // Suits drifting down behind the controls.
    Repeater {
        model: 20

        Image {
            id: suit
            required property int index
            readonly property real baseX: index < 10
                ? (0.23 * mainWindow.width / 10) * index + (index * 37 % 30)
                : 0.66 * mainWindow.width + (0.23 * mainWindow.width / 10) * (index - 10) + (index * 37 % 30)
            property real sway: 0
            readonly property real startY: -150 - (index % 5) * 50

            source: "qrc:/resources/icons/" + ["heart", "clover", "diamond", "spade"][index % 4] + ".svg"
            width: (40 + (index % 5) * 12) * menu.minRatio
            height: width
            sourceSize.width: width
            sourceSize.height: height
            opacity: 0.2 + (index % 3) * 0.05
            x: baseX + sway
            y: startY
            rotation: (index * 37) % 360

            SequentialAnimation {
                running: menu.decorating
                paused: running && menu.suitsHeld
                loops: Animation.Infinite
                NumberAnimation { target: suit; property: "sway"; to: 40 * menu.minRatio; duration: 2500 + (suit.index % 4) * 500 }
                NumberAnimation { target: suit; property: "sway"; to: 0; duration: 2500 + (suit.index % 4) * 500 }
            }
            SequentialAnimation {
                running: menu.decorating
                paused: running && menu.suitsHeld
                loops: Animation.Infinite
                PauseAnimation { duration: (suit.index * 300) % 2000 + 1 }
                NumberAnimation {
                    target: suit; property: "y"
                    from: suit.startY; to: mainWindow.height + 150
                    duration: 13000 + (suit.index % 8) * 3000
                }
            }
            RotationAnimation {
                target: suit; property: "rotation"
                running: menu.decorating
                paused: running && menu.suitsHeld
                loops: Animation.Infinite
                from: (suit.index * 37) % 360
                to: (suit.index * 37) % 360 + 360
                duration: 20000 + (suit.index % 5) * 3000
            }
        }
    }

    // Drawn once into a texture and redrawn only when something in it
    // changes: the sky and the suits repaint the window every frame, and
    // shading every glyph and icon of the menu again each time costs more
    // than they do. Centred on whole pixels so that the texture stays sharp.
    Column {
        id: content
        x: Math.round((menu.width - width) / 2)
        y: Math.round((menu.height - height) / 2)
        spacing: 17 * menu.minRatio
        layer.enabled: GraphicsInfo.api !== GraphicsInfo.Software
        // One texel per pixel while the menu stands still, smoothed while it
        // slides.
        layer.smooth: !sky.screenStill

        // Game mode.
        Row {
            anchors.horizontalCenter: parent.horizontalCenter
            spacing: 10 * menu.minRatio

            ModeArrow {
                id: leftArrow
                objectName: "modeLeftArrow"
                anchors.verticalCenter: parent.verticalCenter
                icon: "left-arrowMainMenu"
                ratio: menu.minRatio
                side: 60 * menu.minRatio
                usable: mainWindow.selectedMode > 0
                onActivated: menu.changeMode(-1)
            }

            Item {
                width: 320 * menu.minRatio
                height: 110 * menu.minRatio

                Column {
                    anchors.centerIn: parent

                    Text {
                        objectName: "modeName"
                        anchors.horizontalCenter: parent.horizontalCenter
                        text: mainWindow.selectedMode === 0 ? qsTr("Coinche") : qsTr("Belote")
                        font.family: Theme.fontFamily
                        font.pixelSize: 56 * menu.minRatio
                        font.bold: true
                        color: Theme.gold
                    }

                    Text {
                        anchors.horizontalCenter: parent.horizontalCenter
                        text: "Pelmarin"
                        font.family: Theme.fontFamily
                        font.pixelSize: 24 * menu.minRatio
                        color: Theme.gold
                        opacity: 0.75
                    }
                }
            }

            ModeArrow {
                id: rightArrow
                objectName: "modeRightArrow"
                anchors.verticalCenter: parent.verticalCenter
                icon: "right-arrowMainMenu"
                ratio: menu.minRatio
                side: 60 * menu.minRatio
                usable: mainWindow.selectedMode < 1
                onActivated: menu.changeMode(1)
            }
        }

        Text {
            anchors.horizontalCenter: parent.horizontalCenter
            text: qsTr("Bienvenue !")
            font.pixelSize: 30 * menu.minRatio
            color: Theme.textMuted
        }

        // The player.
        Row {
            anchors.horizontalCenter: parent.horizontalCenter
            spacing: 30 * menu.minRatio

            Rectangle {
                id: avatarTile
                objectName: "avatarTile"
                anchors.verticalCenter: parent.verticalCenter
                width: 120 * menu.minRatio
                height: width
                radius: 15 * menu.minRatio
                color: tileMouse.containsMouse ? Theme.tileHovered : Theme.tile
                border.color: Theme.gold
                border.width: (tileMouse.containsMouse ? 3 : 2) * menu.minRatio
                Behavior on color { ColorAnimation { duration: 200 } }
                Behavior on border.width { NumberAnimation { duration: 200 } }

                // Inside the border, cut to the tile's rounded corners.
                AvatarPicture {
                    objectName: "playerAvatar"
                    anchors.fill: parent
                    anchors.margins: avatarTile.border.width
                    radius: Math.max(0, avatarTile.radius - avatarTile.border.width)
                    avatar: networkManager.playerAvatar
                }

                CatalogueBanner {
                    objectName: "playerBanner"
                    bannerId: networkManager.playerBanner
                    width: avatarTile.width / 0.722
                    height: avatarTile.width * 50 / 280
                    anchors.horizontalCenter: parent.horizontalCenter
                    y: avatarTile.height + 3 * avatarTile.border.width - height
                }

                Rectangle {
                    width: 30 * menu.minRatio
                    height: width
                    radius: width / 2
                    color: Theme.gold
                    x: -12 * menu.minRatio
                    y: -12 * menu.minRatio
                    Image {
                        anchors.fill: parent
                        anchors.margins: parent.width * 0.2
                        source: "qrc:/resources/icons/pencil.svg"
                        sourceSize.width: width
                        sourceSize.height: height
                    }
                }

                MouseArea {
                    id: tileMouse
                    anchors.fill: parent
                    hoverEnabled: true
                    cursorShape: Qt.PointingHandCursor
                    onClicked: avatarPopup.open()
                }
            }

            Text {
                objectName: "playerName"
                anchors.verticalCenter: parent.verticalCenter
                text: mainWindow.getPlayerName()
                textFormat: Text.PlainText
                font.pixelSize: 42 * menu.minRatio
                font.bold: true
                color: Theme.gold
            }
        }

        // The three ways to play.
        Row {
            anchors.horizontalCenter: parent.horizontalCenter
            spacing: 20 * menu.minRatio
            topPadding: 10 * menu.minRatio

            Repeater {
                model: [
                    { name: "playOnlineButton", text: qsTr("Jouer en ligne"), icon: "world-wide-signal",
                      top: "#43a047", bottom: "#1b5e20", play: menu.playOnline },
                    { name: "privateGameButton", text: qsTr(" Partie privée "), icon: "private",
                      top: "#8e24aa", bottom: "#4a148c", play: menu.playPrivate },
                    { name: "trainingButton", text: qsTr(" Entraînement "), icon: "bot",
                      top: "#1e88e5", bottom: "#0d47a1", play: menu.playTraining }
                ]

                PlayModeButton {
                    required property var modelData
                    objectName: modelData.name
                    width: mainWindow.width / 3.35
                    height: 120 * menu.heightRatio
                    ratio: menu.minRatio
                    labelSize: 28 * menu.widthRatio
                    text: modelData.text
                    iconName: modelData.icon
                    topColor: modelData.top
                    bottomColor: modelData.bottom
                    enabled: networkManager.linkAlive
                    onClicked: modelData.play()
                }
            }
        }

        BotLevelChooser {
            objectName: "botLevelChooser"
            anchors.horizontalCenter: parent.horizontalCenter
            unit: menu.minRatio
            level: networkManager.trainingBotLevel
            onChosen: level => networkManager.trainingBotLevel = level
        }

        ConnectionStatus {
            objectName: "connectionStatus"
            anchors.horizontalCenter: parent.horizontalCenter
            connected: networkManager.linkAlive
            reconnecting: networkManager.connected && !networkManager.linkAlive
            connectedText: qsTr("Connecté")
            disconnectedText: qsTr("Déconnecté")
            dotSize: 12 * menu.minRatio
            fontSize: 20 * menu.minRatio
        }
    }

    // Corner buttons.
    MenuIconButton {
        id: friendsButton
        objectName: "friendsButton"
        ratio: menu.minRatio
        iconName: "friend"
        x: 50 * menu.minRatio
        y: 50 * menu.minRatio
        enabled: menu.accountFeaturesEnabled
        onClicked: menu.friendsRequested()
    }

    MenuIconButton {
        id: statsButton
        objectName: "statsButton"
        ratio: menu.minRatio
        iconName: "stats"
        x: 50 * menu.minRatio
        y: menu.height - height - 50 * menu.minRatio
        enabled: menu.accountFeaturesEnabled
        onClicked: menu.statsRequested()
    }

    // A disabled button takes no clicks (nor do its children): for a guest,
    // these areas over the two account buttons say why they are disabled.
    Repeater {
        model: [
            { button: friendsButton, message: qsTr("Vous devez avoir un compte pour voir vos amis") },
            { button: statsButton, message: qsTr("Vous devez avoir un compte pour voir vos statistiques") }
        ]

        MouseArea {
            required property var modelData
            x: modelData.button.x
            y: modelData.button.y
            width: modelData.button.width
            height: modelData.button.height
            visible: menu.isGuest
            onClicked: menu.showGuestMessage(modelData.message)
        }
    }

    MenuIconButton {
        objectName: "rulesButton"
        ratio: menu.minRatio
        iconName: "question"
        x: menu.width - width - 50 * menu.minRatio
        y: 50 * menu.minRatio
        onClicked: menu.rulesRequested()
    }

    MenuIconButton {
        objectName: "settingsButton"
        ratio: menu.minRatio
        iconName: "setting"
        x: menu.width - width - 50 * menu.minRatio
        y: menu.height - height - 50 * menu.minRatio
        onClicked: menu.settingsRequested()
    }

    MenuToast {
        id: guestMessageBox
        objectName: "guestMessageBox"
        // Between the two lower corner buttons, under the play buttons and
        // the status: it covers neither the player's name nor a button.
        width: menu.width - 2 * (statsButton.x + statsButton.width + 20 * menu.minRatio)
        height: 80 * menu.minRatio
        x: (menu.width - width) / 2
        y: statsButton.y + statsButton.height - height
        z: 10
        radius: 12 * menu.minRatio
        border.width: 2
        choices: false
        centredText: true
        text: menu.guestMessage
        textColor: Theme.gold
        textSize: 36 * menu.minRatio
        fadeInDuration: 300
        duration: 5000
        restartWhileShown: false
    }

    MenuToast {
        id: interruptedToast
        objectName: "interruptedToast"
        width: label.implicitWidth + 40 * menu.minRatio
        height: label.implicitHeight + 24 * menu.minRatio
        x: (menu.width - width) / 2
        y: menu.height * 0.04
        z: 10
        radius: 10 * menu.minRatio
        color: "#aa2200"
        border.color: "#ff5533"
        border.width: 2
        choices: false
        centredText: true
        fitText: false
        text: qsTr("Recherche interrompue, veuillez réessayer.")
        textSize: 28 * menu.minRatio
        duration: 4000
        onVisibleChanged: if (!visible) menu.matchmakingInterrupted = false
    }

    ModalPopup {
        id: avatarPopup
        objectName: "avatarPopup"
        parent: Overlay.overlay
        // Centred on whole pixels, so that its textures (the grid, the
        // banner list) are drawn texel for pixel.
        x: Math.round((parent.width - width) / 2)
        y: Math.round((parent.height - height) / 2)
        width: Math.round(500 * menu.widthRatio)
        height: Math.round(600 * menu.heightRatio)
        padding: Math.round(12 * menu.minRatio)
        onOpened: {
            // Fresh counters each time: the banners unlocked may have changed.
            avatarSelector.selectedAvatar = networkManager.playerAvatar !== "" ? networkManager.playerAvatar
                                                                               : "avataaars1.svg"
            avatarSelector.selectedBanner = networkManager.playerBanner
            networkManager.requestStats(networkManager.playerPseudo)
        }

        background: PanelBackground {
            color: Theme.panelDeep
            border.color: Theme.gold
            border.width: 3 * menu.minRatio
            radius: 12 * menu.minRatio
        }

        Connections {
            target: networkManager
            enabled: avatarPopup.visible
            function onMessageReceived(message: string) {
                let data
                try {
                    data = JSON.parse(message)
                } catch (e) {
                    return
                }
                if (!data || data.type !== "statsData")
                    return
                const count = key => (typeof data[key] === "number" ? Math.floor(data[key]) : 0)
                avatarSelector.gamesWon = count("gamesWon")
                avatarSelector.capotAnnoncesRealises = count("capotAnnoncesRealises")
                avatarSelector.coincheSuccess = count("coincheSuccess")
                avatarSelector.annoncesCoincheesgagnees = count("annoncesCoincheesgagnees")
                avatarSelector.surcoincheSuccess = count("surcoincheSuccess")
                avatarSelector.beloteGamesWon = count("beloteGamesWon")
            }
        }

        AvatarSelector {
            id: avatarSelector
            objectName: "avatarSelector"
            anchors.fill: parent
            anchors.bottomMargin: bannerButtonSpace
            backgroundColor: Theme.panelDeep
            still: avatarPopup.opened
            showBannerButton: !menu.isGuest
            bannerButtonSpace: showBannerButton ? Math.round(parent.height * 0.13) : 0
            // Up to the popup's gold border.
            bannerListOutset: avatarPopup.padding - Math.round(3 * menu.minRatio)
            onAvatarSelected: avatarName => networkManager.updateAvatar(avatarName)
            onBannerSelected: bannerId => networkManager.updateBanner(bannerId)
        }
    }
}
