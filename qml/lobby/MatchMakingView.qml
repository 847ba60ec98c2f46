// Waiting in the public queue: the players found so far, the server's
// countdown before bots take the empty seats, and a way out. Pushed by the
// main menu (which joins the queue through this screen) or by a two-player
// lobby whose pair is already queued. The window replaces this screen by
// the game when the server has formed the table.
import QtQuick
import QtQuick.Controls

Item {
    id: view

    // True: the screen joins the public queue itself. False: a two-player
    // lobby started the search; cancelling brings the lobby back.
    property bool autoJoin: true

    // The landscape design, turned on a window taller than wide: against
    // the landscape canvas a phone held upright gets tiny text and
    // stretched buttons.
    readonly property bool portrait: height > width
    readonly property real widthRatio: width / (portrait ? Theme.tableCanvas.height : Theme.tableCanvas.width)
    readonly property real heightRatio: height / (portrait ? Theme.tableCanvas.width : Theme.tableCanvas.height)
    readonly property real minRatio: Math.min(widthRatio, heightRatio)
    readonly property int playersFound: Math.max(0, Math.min(4, networkManager.playersInQueue))
    readonly property int countdown: networkManager.matchmakingCountdown
    // Once the screen has left the queue (or been told the queue forgot it)
    // it sends nothing more.
    property bool searching: false
    readonly property bool animating: visible && AppState.active

    function countdownText(seconds: int): string {
        return qsTr("Joueurs manquants remplacés par des bots: ") + seconds
                + qsTr(" seconde") + (seconds > 1 ? "s" : "") + "..."
    }

    function leaveQueue() {
        if (!searching)
            return
        searching = false
        networkManager.leaveMatchmaking()
    }

    function popSelf() {
        if (StackView.view && StackView.view.currentItem === view)
            StackView.view.pop()
    }

    function cancel() {
        leaveQueue()
        // A lobby's pair stays until the server's "lobbyRestored" brings
        // the lobby room back.
        if (autoJoin)
            popSelf()
    }

    // The search was cut short (the application left the foreground, or
    // the link to the server was replaced): the main menu says so.
    function interrupt() {
        if (!StackView.view || StackView.view.currentItem !== view)
            return
        leaveQueue()
        const below = StackView.index > 0 ? StackView.view.get(StackView.index - 1) : null
        if (below && below.objectName === "mainMenuScreen")
            below.matchmakingInterrupted = true
        popSelf()
    }

    Component.onCompleted: {
        if (autoJoin) {
            if (networkManager.connected) {
                networkManager.joinMatchmaking()
                searching = true
            }
        } else {
            searching = true
        }
    }

    onPlayersFoundChanged: {
        if (playersFound === 4)
            console.log("4 joueurs trouvés! En attente du GameModel...")
    }

    Connections {
        target: AppState
        function onActiveChanged() {
            if (!AppState.active)
                view.interrupt()
        }
    }

    Connections {
        target: networkManager
        // A link reopened after a drop is a new connection for the server,
        // which dropped the queue entry of the old one.
        function onConnectedChanged() {
            if (networkManager.connected && view.searching) {
                view.searching = false
                view.interrupt()
            }
        }
        function onGameFound() {
            view.searching = false
        }
    }

    // Closing the window ends the search on the server as well.
    Connections {
        target: view.Window.window
        ignoreUnknownSignals: true
        function onClosing() {
            view.leaveQueue()
        }
    }

    StarryBackground {
        backgroundColor: "#0a0a1a"
        starCount: 50
        minRatio: view.minRatio
    }

    Item {
        id: shootingStarLayer
        anchors.fill: parent
    }

    Component {
        id: shootingStarComponent
        ShootingStar {}
    }

    Timer {
        id: shootingStarTimer
        interval: 2000 + Math.random() * 3000
        repeat: true
        running: view.animating
        onTriggered: {
            const star = shootingStarComponent.createObject(shootingStarLayer, {
                startX: Math.random() * view.width,
                startY: 0,
                minRatio: view.minRatio,
                starWidth: (200 + Math.random() * 200) * view.minRatio,
                starHeight: (4 + Math.random() * 4) * view.minRatio,
                starRotation: 20 + Math.random() * 140
            })
            if (star)
                star.start()
            interval = 2000 + Math.random() * 3000
        }
    }

    Column {
        anchors.centerIn: parent
        spacing: Theme.spaceLarge(view.minRatio)

        SearchRings {
            anchors.horizontalCenter: parent.horizontalCenter
            ratio: view.minRatio
            running: view.animating
        }

        Text {
            objectName: "searchTitle"
            anchors.horizontalCenter: parent.horizontalCenter
            text: qsTr("Recherche de joueurs...")
            font.pixelSize: Math.max(1, Theme.headline(view.minRatio))
            font.bold: true
            color: Theme.gold
        }

        // Shown while the server counts down; it keeps its place otherwise,
        // so the screen does not jump when the countdown starts.
        Item {
            anchors.horizontalCenter: parent.horizontalCenter
            width: countdownBox.width
            height: countdownBox.height

            Rectangle {
                id: countdownBox
                objectName: "countdownBox"
                width: 880 * view.widthRatio
                height: 80 * view.heightRatio
                radius: Theme.corner(view.minRatio)
                color: "#442200"
                border.color: "#ff9900"
                border.width: 3 * view.minRatio
                visible: view.countdown > 0

                SequentialAnimation on opacity {
                    running: countdownBox.visible && view.animating
                    loops: Animation.Infinite
                    NumberAnimation { to: 0.7; duration: 300 }
                    NumberAnimation { to: 1; duration: 300 }
                }

                Text {
                    objectName: "countdownText"
                    anchors.centerIn: parent
                    width: parent.width - 20 * view.minRatio
                    horizontalAlignment: Text.AlignHCenter
                    fontSizeMode: Text.HorizontalFit
                    text: view.countdownText(view.countdown)
                    font.pixelSize: Math.max(1, 0.029 * countdownBox.width)
                    font.bold: true
                    color: "#ffcc00"
                }
            }
        }

        Rectangle {
            id: queueBox
            anchors.horizontalCenter: parent.horizontalCenter
            width: 880 * view.widthRatio
            height: 175 * view.heightRatio
            radius: Theme.cornerWide(view.minRatio)
            color: "#2a2a2a"
            border.color: Theme.success
            border.width: 3 * view.minRatio
            opacity: 0.6

            Column {
                anchors.centerIn: parent
                spacing: 15 * view.heightRatio

                Text {
                    objectName: "queueCountText"
                    anchors.horizontalCenter: parent.horizontalCenter
                    text: view.playersFound + qsTr(" / 4 joueurs")
                    font.pixelSize: Math.max(1, Theme.display(view.minRatio))
                    font.bold: true
                    color: "#00ff00"
                }

                Rectangle {
                    anchors.horizontalCenter: parent.horizontalCenter
                    width: 600 * view.widthRatio
                    height: 20 * view.heightRatio
                    radius: height / 2
                    color: "#1a1a1a"
                    border.color: Theme.success
                    border.width: 1

                    Rectangle {
                        objectName: "queueBarFill"
                        height: parent.height
                        radius: parent.radius
                        width: parent.width * view.playersFound / 4
                        color: Theme.success
                        Behavior on width { NumberAnimation { duration: Theme.durationMedium } }
                    }
                }
            }
        }

        Row {
            anchors.horizontalCenter: parent.horizontalCenter
            spacing: Theme.spaceLarge(view.minRatio)

            Repeater {
                model: 4

                Rectangle {
                    id: circle
                    required property int index
                    readonly property bool found: index < view.playersFound
                    objectName: "queueCircle" + index
                    width: 120 * view.minRatio
                    height: width
                    radius: width / 2
                    color: found ? Theme.success : Theme.disabledFill
                    border.color: found ? "#00ff00" : "#555555"
                    border.width: 2 * view.minRatio
                    Behavior on color { ColorAnimation { duration: Theme.durationMedium } }

                    Text {
                        anchors.centerIn: parent
                        text: circle.found ? "✓" : "?"
                        font.pixelSize: Math.max(1, Theme.hero(view.minRatio))
                        font.bold: true
                        color: "white"
                    }
                }
            }
        }

        LobbyButton {
            objectName: "cancelButton"
            anchors.horizontalCenter: parent.horizontalCenter
            width: 250 * view.widthRatio
            height: 120 * view.heightRatio
            radius: Theme.cornerLarge(view.minRatio)
            baseColor: "#c62828"
            textSize: 40 * view.minRatio
            text: qsTr("Annuler ")
            onClicked: view.cancel()

            // Escape cancels the search, as this button does.
            Shortcut {
                sequence: "Escape"
                enabled: view.visible
                onActivated: view.cancel()
            }
        }
    }
}
