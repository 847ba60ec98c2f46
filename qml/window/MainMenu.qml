// The application window: the screen stack from the splash to the game
// table, the letterboxed phone container, the menu music, the version
// dialog and the toasts shown over every menu screen.
import QtQuick
import QtQuick.Controls
import QtMultimedia
import Qt.labs.settings as Labs
import Coinche.Network

ApplicationWindow {
    id: mainWindow

    readonly property bool isMobile: Qt.platform.os === "android" || Qt.platform.os === "ios"

    property string loggedInPlayerName: ""
    property string accountType: ""
    property bool shouldLoadCoincheView: false
    property int selectedMode: 0
    property string pendingViewUrl: "qrc:/qml/CoincheView.qml"
    readonly property real phoneMinRatio: 16 / 9
    readonly property bool letterboxEnabled: Qt.platform.os !== "ios"
    readonly property real widthRatio: phoneContainer.width / Theme.menuCanvas.width
    readonly property real heightRatio: phoneContainer.height / Theme.menuCanvas.height
    readonly property real minRatio: Math.min(widthRatio, heightRatio)
    readonly property bool isPortrait: height > width

    // Addresses of the store pages opened by the version dialog.
    property string appStoreUrl: "https://apps.apple.com/app/id0000000000"
    property string googlePlayUrl: "https://play.google.com/store/apps/details?id=com.tarmivo.coinche"

    readonly property alias stackView: stackView
    // The menu music's player; null until the menus first start the music.
    readonly property MediaPlayer musicPlayer: musicLoader.item as MediaPlayer
    readonly property url menuMusicSource: "qrc:/resources/sons/menu-music.mp3"
    readonly property alias versionDialog: versionErrorDialog

    function getPlayerName(): string {
        return networkManager.playerPseudo !== "" ? networkManager.playerPseudo : loggedInPlayerName
    }

    function playMusic() {
        if (AudioSettings.musicEnabled)
            startMusic()
    }

    // The player is made on the first start: the media back end stays out of
    // the start-up, and the splash plays no music.
    function startMusic() {
        musicLoader.active = true
        if (musicPlayer.mediaStatus === MediaPlayer.EndOfMedia)
            reloadMusic()
        musicPlayer.play()
    }

    // The GStreamer back end of Qt 6.4 may report the end at once when a
    // stopped or finished piece is played again: it is loaded afresh instead.
    function reloadMusic() {
        musicPlayer.source = ""
        musicPlayer.source = menuMusicSource
    }

    // A pause keeps the position; a stop rewinds. Only music that is playing
    // is paused: a stopped piece stays stopped (and starts again from the
    // beginning), and there is nothing to do before the first start.
    function pauseMusic() {
        if (musicPlayer && musicPlayer.playbackState === MediaPlayer.PlayingState)
            musicPlayer.pause()
    }

    function stopMusic() {
        if (!musicPlayer)
            return
        musicPlayer.stop()
        reloadMusic()
    }

    function returnToMainMenu() {
        shouldLoadCoincheView = false
        networkManager.clearGameModel()
        stackView.replace(stackView.currentItem, mainMenuComponent)
        if (AudioSettings.musicEnabled && AppState.active)
            startMusic()
    }

    width: 1024
    height: 768
    minimumWidth: isMobile ? 0 : height
    visible: true
    title: "Zoz id Ozuzeza"
    color: "black"

    onSelectedModeChanged: modeStore.lastSelectedMode = selectedMode

    // The media back end of Qt 6.4 can crash when a player is destroyed with
    // its decoder still in place: the music is let go of while the window
    // closes, before its objects are destroyed.
    onClosing: {
        if (musicPlayer) {
            musicPlayer.stop()
            musicPlayer.source = ""
        }
    }

    Component.onCompleted: {
        if (!isMobile)
            windowPositioner.positionWindow(mainWindow)
        selectedMode = modeStore.lastSelectedMode
    }

    component ModeStore: Labs.Settings {
        category: "GameMode"
        property int lastSelectedMode: 0
    }

    ModeStore {
        id: modeStore
    }

    Config {
        id: config
    }

    // Menu music, played once through (no loop).
    Loader {
        id: musicLoader
        active: false
        sourceComponent: MediaPlayer {
            id: startupSound
            objectName: "startupSound"
            source: mainWindow.menuMusicSource
            audioOutput: AudioOutput {}
            onErrorOccurred: (error, errorString) => console.warn("MediaPlayer ERREUR:", error, errorString)
        }
    }

    Timer {
        id: musicStartTimer
        objectName: "musicStartTimer"
        interval: 500
        onTriggered: mainWindow.playMusic()
    }

    Connections {
        target: AudioSettings
        function onMusicEnabledChanged() {
            if (AudioSettings.musicEnabled && AppState.active)
                mainWindow.startMusic()
            else
                mainWindow.stopMusic()
        }
    }

    Connections {
        target: AppState
        function onActiveChanged() {
            // Coming back to the foreground resumes music the menus had
            // started, never during a game.
            if (AppState.active) {
                if (AudioSettings.musicEnabled && !mainWindow.shouldLoadCoincheView && mainWindow.musicPlayer)
                    mainWindow.startMusic()
            } else {
                mainWindow.pauseMusic()
            }
        }
    }

    Timer {
        id: loadDelayTimer
        interval: 500
        onTriggered: mainWindow.shouldLoadCoincheView = true
    }

    Connections {
        target: networkManager
        function onGameFound(playerPosition: int, opponents: var, isReconnection: bool) {
            networkManager.createGameModel(networkManager.myPosition, networkManager.myCards,
                                           networkManager.opponents, isReconnection)
        }
        function onGameModelReady() {
            mainWindow.pendingViewUrl = networkManager.gameMode === "belote"
                    ? "qrc:/qml/BeloteView.qml" : "qrc:/qml/CoincheView.qml"
            mainWindow.shouldLoadCoincheView = false
            stackView.replace(stackView.currentItem, coincheViewLoaderComponent)
            loadDelayTimer.restart()
        }
        function onReturnToMainMenu() {
            if (stackView.depth > 1)
                stackView.pop(null)
        }
        function onLobbyCreated(code: string) {
            stackView.push(lobbyRoomViewComponent, { lobbyCode: code, accountType: mainWindow.accountType })
        }
        function onLobbyJoined(code: string) {
            stackView.push(lobbyRoomViewComponent, { lobbyCode: code, accountType: mainWindow.accountType })
        }
        function onLobbyRestored(code: string, isHost: bool) {
            stackView.pop(null)
            stackView.push(lobbyRoomViewComponent, { lobbyCode: code, accountType: mainWindow.accountType })
        }
        function onVersionError(message: string) {
            versionErrorDialog.message = message
            versionErrorDialog.open()
        }
        function onFriendRequestReceived(fromPseudo: string, fromAvatar: string) {
            if (!mainWindow.shouldLoadCoincheView)
                menuFriendRequestToast.show(fromPseudo, fromAvatar)
        }
        function onLobbyInviteReceived(fromPseudo: string, lobbyCode: string) {
            if (!mainWindow.shouldLoadCoincheView)
                lobbyInviteToast.show(fromPseudo, lobbyCode)
        }
    }

    // Behind the content: black bands where the content is letterboxed.
    Rectangle {
        anchors.fill: parent
        color: "black"
        visible: mainWindow.letterboxEnabled
    }

    Item {
        id: phoneContainer
        objectName: "phoneContainer"

        readonly property real ratio: mainWindow.width / Math.max(1, mainWindow.height)

        clip: true
        width: ratio >= 1 ? mainWindow.width
                          : (ratio > 9 / 16 ? mainWindow.height * 9 / 16 : mainWindow.width)
        height: ratio >= 1 ? (ratio < mainWindow.phoneMinRatio ? mainWindow.width / mainWindow.phoneMinRatio
                                                               : mainWindow.height)
                           : mainWindow.height
        x: (mainWindow.width - width) / 2
        y: (mainWindow.height - height) / 2

        StackView {
            id: stackView
            objectName: "stackView"
            anchors.fill: parent
            initialItem: splashScreenComponent
        }

        FriendRequestToast {
            id: menuFriendRequestToast
            onAccepted: pseudo => networkManager.acceptFriendRequest(pseudo)
            onRejected: pseudo => networkManager.rejectFriendRequest(pseudo)
        }

        LobbyInviteToast {
            id: lobbyInviteToast
            onAccepted: code => networkManager.joinPrivateLobby(code)
        }
    }

    Component {
        id: splashScreenComponent
        Loader {
            id: splashLoader
            source: "qrc:/qml/SplashScreen.qml"
            Connections {
                target: splashLoader.item
                ignoreUnknownSignals: true
                function onAutoLoginSuccess(playerName: string) {
                    mainWindow.loggedInPlayerName = playerName
                    mainWindow.accountType = "account"
                    stackView.replace(splashLoader, mainMenuComponent)
                }
                function onLoadingComplete() {
                    stackView.replace(splashLoader, loginViewComponent)
                }
            }
        }
    }

    Component {
        id: loginViewComponent
        LoginView {
            id: loginView

            // Retries a connection that could not be made. A link that drops
            // once established stays "connected" while the network manager
            // reopens it by itself, so this timer does not run then.
            Timer {
                id: reconnectTimer
                objectName: "reconnectTimer"
                interval: 3000
                repeat: true
                onTriggered: {
                    if (!networkManager.connected)
                        networkManager.connectToServer(config.getServerUrl())
                    else
                        stop()
                }
            }

            Connections {
                target: networkManager
                function onConnectedChanged() {
                    if (networkManager.connected)
                        reconnectTimer.stop()
                    else
                        reconnectTimer.start()
                }
            }

            onLoginSuccess: (playerName, accType) => {
                mainWindow.loggedInPlayerName = playerName
                mainWindow.accountType = accType
                stackView.replace(loginView, mainMenuComponent)
            }
            Component.onCompleted: {
                if (!networkManager.connected)
                    reconnectTimer.start()
                if (mainWindow.isMobile)
                    orientationHelper.setPortrait()
                musicStartTimer.start()
            }
            Component.onDestruction: {
                if (mainWindow.isMobile)
                    orientationHelper.setLandscape()
            }
        }
    }

    Component {
        id: mainMenuComponent
        MainMenuScreen {
            objectName: "mainMenuScreen"
            onFriendsRequested: stackView.push(friendsViewComponent)
            onStatsRequested: stackView.push(statsViewComponent, { playerName: mainWindow.getPlayerName() })
            onRulesRequested: stackView.push(rulesViewComponent)
            onSettingsRequested: stackView.push(configViewComponent, {
                playerName: mainWindow.getPlayerName(),
                playerEmail: networkManager.playerEmail,
                accountType: mainWindow.accountType
            })
            onMatchmakingRequested: stackView.push("qrc:/qml/MatchMakingView.qml")
            onPrivateGameRequested: stackView.push("qrc:/qml/PrivateLobbyView.qml")
            Component.onCompleted: {
                if (mainWindow.isMobile)
                    orientationHelper.setLandscape()
                musicStartTimer.start()
            }
        }
    }

    Component {
        id: statsViewComponent
        StatsView {
            onBackToMenu: stackView.pop()
            onShowAchievements: (capotAnnoncesRealises, gamesWon, coincheSuccess,
                                 annoncesCoincheesgagnees, surcoincheSuccess, beloteGamesWon) => {
                stackView.push(bannerAchievementComponent, {
                    capotAnnoncesRealises: capotAnnoncesRealises,
                    gamesWon: gamesWon,
                    coincheSuccess: coincheSuccess,
                    annoncesCoincheesgagnees: annoncesCoincheesgagnees,
                    surcoincheSuccess: surcoincheSuccess,
                    beloteGamesWon: beloteGamesWon
                })
            }
        }
    }

    Component {
        id: bannerAchievementComponent
        BannerAchievementView {
            onBackToStats: stackView.pop()
        }
    }

    Component {
        id: configViewComponent
        Settings {
            onBackToMenu: stackView.pop()
            onOpenContact: stackView.push(contactViewComponent)
            onAccountDeleted: {
                mainWindow.loggedInPlayerName = ""
                mainWindow.accountType = ""
                networkManager.clearCredentials()
                if (mainWindow.isMobile)
                    orientationHelper.setPortrait()
                stackView.pop(null)
                stackView.replace(stackView.currentItem, loginViewComponent)
            }
        }
    }

    Component {
        id: rulesViewComponent
        Rules {
            onBackToMenu: stackView.pop()
        }
    }

    Component {
        id: contactViewComponent
        Contact {
            onBackToMenu: stackView.pop()
        }
    }

    Component {
        id: friendsViewComponent
        FriendsView {
            onBackToMenu: stackView.pop()
        }
    }

    Component {
        id: lobbyRoomViewComponent
        LobbyRoomView {}
    }

    Component {
        id: coincheViewLoaderComponent
        GameLoadingScreen {
            id: loadingScreen
            minRatio: mainWindow.minRatio
            gameActive: mainWindow.shouldLoadCoincheView
            viewUrl: mainWindow.pendingViewUrl
            onGameViewLoaded: view => {
                mainWindow.stopMusic()
                if (view && view.accountType !== undefined)
                    view.accountType = mainWindow.accountType
            }
        }
    }

    VersionErrorDialog {
        id: versionErrorDialog
        minRatio: mainWindow.minRatio
        width: mainWindow.width * 0.75
        height: mainWindow.height * (mainWindow.isPortrait ? 0.35 : 0.65)
        storeUrl: Qt.platform.os === "ios" ? mainWindow.appStoreUrl : mainWindow.googlePlayUrl
    }
}
