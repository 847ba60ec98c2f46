// The application window: the screen stack from the splash to the game
// table, the letterboxed phone container, the menu music, the version
// dialog and the toasts shown over every menu screen.
import QtQuick
import QtQuick.Controls
import Coinche.App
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
    // Desktops have no store: the update is downloaded from the web site.
    property string downloadUrl: MakerInfo.websiteUrl

    readonly property alias stackView: stackView
    // The menu music's player (MenuMusic); null until the menus first start
    // the music.
    readonly property var musicPlayer: musicLoader.item
    readonly property url menuMusicSource: "qrc:/resources/sons/menu-music.mp3"
    // The menus have asked for their music once (never on the splash).
    property bool musicRequested: false
    // The version dialog; null until made (after the first frame, or when a
    // refusal comes before).
    property var versionDialog: null

    function getPlayerName(): string {
        return networkManager.playerPseudo !== "" ? networkManager.playerPseudo : loggedInPlayerName
    }

    function playMusic() {
        if (AudioSettings.musicEnabled)
            startMusic()
    }

    // The player is made on the first start: the media back end stays out of
    // the start-up, and the splash plays no music. Without an audio output
    // none is made; the start is remembered for when one appears.
    function startMusic() {
        musicRequested = true
        if (!AudioAvailability.available)
            return
        musicLoader.active = true
        musicPlayer.startMusic()
    }

    // There is nothing to pause or stop before the first start.
    function pauseMusic() {
        if (musicPlayer)
            musicPlayer.pauseMusic()
    }

    function stopMusic() {
        if (musicPlayer)
            musicPlayer.stopMusic()
    }

    // One of the screens after the splash (WindowScreens), made at once if
    // the window has not made them yet.
    function screenComponent(name: string): Component {
        if (!screenLoader.item) {
            screenLoader.asynchronous = false
            screenLoader.active = true
        }
        return screenLoader.item[name]
    }

    // Made from its own file rather than from a component declared here: a
    // component declared in this file loads the types it uses (buttons, and
    // through their sounds the media module) with the window, before the
    // first frame.
    function makeVersionDialog() {
        if (!versionDialog) {
            const component = Qt.createComponent("qrc:/qml/VersionErrorDialog.qml")
            versionDialog = component.createObject(mainWindow, {
                minRatio: Qt.binding(() => mainWindow.minRatio),
                width: Qt.binding(() => mainWindow.width * 0.75),
                height: Qt.binding(() => mainWindow.height * (mainWindow.isPortrait ? 0.35 : 0.65)),
                storeUrl: Qt.binding(() => Qt.platform.os === "ios" ? mainWindow.appStoreUrl
                                         : Qt.platform.os === "android" ? mainWindow.googlePlayUrl
                                         : mainWindow.downloadUrl)
            })
        }
        return versionDialog
    }

    // The toasts over every screen (WindowToasts), made at once if needed.
    function toasts() {
        if (!toastLoader.item) {
            toastLoader.asynchronous = false
            toastLoader.active = true
        }
        return toastLoader.item
    }

    // The server refused the player's identity (a name taken meanwhile, an
    // account it no longer knows and that could not sign in again): back to
    // the sign-in view, on the screen where the player can act, with the
    // reason. The sign-in view shows its own refusals.
    function backToSignIn(reason: string, account: bool) {
        const current = stackView.currentItem
        if (current && "loginStack" in current)
            return
        loggedInPlayerName = ""
        accountType = ""
        shouldLoadCoincheView = false
        networkManager.clearGameModel()
        if (stackView.depth > 1)
            stackView.pop(null, StackView.Immediate)
        if (isMobile)
            orientationHelper.setPortrait()
        stackView.replace(stackView.currentItem, screenComponent("loginViewComponent"),
                          { refusal: reason, refusalForAccount: account })
    }

    function returnToMainMenu() {
        shouldLoadCoincheView = false
        networkManager.clearGameModel()
        stackView.replace(stackView.currentItem, screenComponent("mainMenuComponent"))
        if (AudioSettings.musicEnabled && AppState.active)
            startMusic()
    }

    // From the end of a game to its review; back from it lands on the menu.
    function openGameReview(reviewId: string) {
        returnToMainMenu()
        stackView.push(screenComponent("gameReviewViewComponent"), { reviewId: reviewId })
    }

    width: 1024
    height: 768
    minimumWidth: isMobile ? 0 : height
    visible: true
    title: "Zoz id Ozuzeza"
    // The night of the starry skies: a sky on a screen that stands still
    // leaves its fill to the window's clear (StarryBackground), and the
    // letterbox bands are drawn black on their own.
    color: Theme.night

    // The media back end of Qt 6.4 can crash when a player is destroyed with
    // its decoder still in place: the music is let go of while the window
    // closes, before its objects are destroyed.
    onClosing: {
        if (musicPlayer)
            musicPlayer.release()
    }

    Component.onCompleted: {
        if (!isMobile)
            windowPositioner.positionWindow(mainWindow)
    }

    Config {
        id: config
    }

    // Menu music, played once through (no loop).
    Loader {
        id: musicLoader
        active: false
        source: "qrc:/qml/MenuMusic.qml"
    }

    // Everything the splash does not need is made once the splash is on
    // screen: the later screens, the toasts, the version dialog.
    FirstFrameWatch {
        id: firstFrame
        window: mainWindow
    }

    Loader {
        id: screenLoader
        active: firstFrame.shown
        asynchronous: true
        source: "qrc:/qml/WindowScreens.qml"
    }

    // The stored game mode, the music switch and the audio outputs
    // (WindowPreferences), at once after the first frame.
    Loader {
        active: firstFrame.shown
        source: "qrc:/qml/WindowPreferences.qml"
    }

    Connections {
        target: firstFrame
        function onShownChanged() {
            mainWindow.makeVersionDialog()
        }
    }

    Timer {
        id: musicStartTimer
        objectName: "musicStartTimer"
        interval: 500
        onTriggered: mainWindow.playMusic()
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
            stackView.replace(stackView.currentItem, mainWindow.screenComponent("coincheViewLoaderComponent"))
            loadDelayTimer.restart()
        }
        function onReturnToMainMenu() {
            if (stackView.depth > 1)
                stackView.pop(null)
        }
        function onLobbyCreated(code: string) {
            stackView.push(mainWindow.screenComponent("lobbyRoomViewComponent"),
                           { lobbyCode: code, accountType: mainWindow.accountType })
        }
        function onLobbyJoined(code: string) {
            stackView.push(mainWindow.screenComponent("lobbyRoomViewComponent"),
                           { lobbyCode: code, accountType: mainWindow.accountType })
        }
        function onLobbyRestored(code: string, isHost: bool) {
            stackView.pop(null)
            stackView.push(mainWindow.screenComponent("lobbyRoomViewComponent"),
                           { lobbyCode: code, accountType: mainWindow.accountType })
        }
        function onRegistrationRefused(reason: string, account: bool) {
            mainWindow.backToSignIn(reason, account)
        }
        function onVersionError(message: string) {
            const dialog = mainWindow.makeVersionDialog()
            dialog.message = message
            dialog.open()
        }
        function onFriendRequestReceived(fromPseudo: string, fromAvatar: string) {
            if (!mainWindow.shouldLoadCoincheView)
                mainWindow.toasts().friendRequest.show(fromPseudo, fromAvatar)
        }
        function onLobbyInviteReceived(fromPseudo: string, lobbyCode: string) {
            if (!mainWindow.shouldLoadCoincheView)
                mainWindow.toasts().lobbyInvite.show(fromPseudo, lobbyCode)
        }
    }

    // The black bands where the content is letterboxed, only as large as
    // they are: a full-window rectangle under the screens would be filled
    // again on every frame of their animations.
    component LetterboxBand: Rectangle {
        color: "black"
        visible: width > 0 && height > 0
    }

    LetterboxBand {
        width: mainWindow.width
        height: phoneContainer.y
    }

    LetterboxBand {
        y: phoneContainer.y + phoneContainer.height
        width: mainWindow.width
        height: mainWindow.height - y
    }

    LetterboxBand {
        y: phoneContainer.y
        width: phoneContainer.x
        height: phoneContainer.height
    }

    LetterboxBand {
        x: phoneContainer.x + phoneContainer.width
        y: phoneContainer.y
        width: mainWindow.width - x
        height: phoneContainer.height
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
        // On whole pixels, so that the screens' textures (layers) stay sharp.
        x: Math.round((mainWindow.width - width) / 2)
        y: Math.round((mainWindow.height - height) / 2)

        StackView {
            id: stackView
            objectName: "stackView"
            anchors.fill: parent
            initialItem: splashScreenComponent
        }

        // Above every screen.
        Loader {
            id: toastLoader
            anchors.fill: parent
            active: firstFrame.shown
            asynchronous: true
            source: "qrc:/qml/WindowToasts.qml"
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
                    stackView.replace(splashLoader, mainWindow.screenComponent("mainMenuComponent"))
                }
                function onLoadingComplete() {
                    stackView.replace(splashLoader, mainWindow.screenComponent("loginViewComponent"))
                }
            }
        }
    }
}
