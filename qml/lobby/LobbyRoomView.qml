// The room of a private lobby: its code, the members with their readiness
// and teams, the game mode, invitations to online friends and the start.
// The host reorders the seats by dragging and chooses the mode; every change
// goes to the server and comes back as the lobby's next update.
import QtQuick
import QtQuick.Controls

Item {
    id: view

    property string lobbyCode: ""
    property string accountType: ""
    property int draggedIndex: -1
    property bool isReady: false

    // The landscape design, turned on a window taller than wide: against
    // the landscape canvas a phone held upright gets tiny text and
    // stretched buttons.
    readonly property bool portrait: height > width
    readonly property real widthRatio: width / (portrait ? Theme.tableCanvas.height : Theme.tableCanvas.width)
    readonly property real heightRatio: height / (portrait ? Theme.tableCanvas.width : Theme.tableCanvas.height)
    readonly property real minRatio: Math.min(widthRatio, heightRatio)
    readonly property bool isHost: {
        const players = networkManager.lobbyPlayers
        for (let i = 0; i < players.length; ++i) {
            if (players[i].name === networkManager.playerPseudo && players[i].isHost)
                return true
        }
        return false
    }
    readonly property int playerCount: playerRows.count
    readonly property string lobbyMode: networkManager.lobbyGameMode === "belote" ? "belote" : "coinche"
    readonly property bool canStart: isHost && (playerCount === 2 || playerCount === 4)
    readonly property bool canReorder: isHost && playerCount >= 3
    readonly property alias rows: playerRows
    readonly property alias inviteOverlay: inviteOverlay
    readonly property alias errorPopup: errorPopup
    readonly property alias guestMessage: guestMessage

    // Where the dragged row was when the press began, and the pointer then,
    // both in the rows' own coordinates.
    property real dragStartRowY: 0
    property real dragStartPointerY: 0
    property real dragY: 0
    readonly property real rowPitch: 102 * minRatio

    // A lobby update that comes while a row is dragged is left out; the
    // next one brings the rows up to date.
    function rebuildRows() {
        if (draggedIndex >= 0)
            return
        const players = networkManager.lobbyPlayers
        playerRows.clear()
        for (let i = 0; i < players.length; ++i) {
            const p = players[i]
            playerRows.append({ name: String(p.name), avatar: String(p.avatar || ""),
                                ready: p.ready === true, isHost: p.isHost === true })
        }
    }

    // A room is live while no main menu or newer lobby room sits above it
    // on the stack: a room left below a game from a two-player lobby must
    // not answer for the next lobby.
    function isLive(): bool {
        const stack = StackView.view
        if (!stack)
            return false
        for (let i = StackView.index + 1; i < stack.depth; ++i) {
            const item = stack.get(i, StackView.DontLoad)
            if (item && (item.objectName === "mainMenuScreen" || item.objectName === "lobbyRoomView"))
                return false
        }
        return true
    }

    // The room and the screen below it go (normally the private-game
    // screen); the stack's root stays.
    function leaveRoom() {
        const stack = StackView.view
        if (!stack)
            return
        const target = Math.max(0, StackView.index - 2)
        stack.pop(stack.get(target))
    }

    function quit() {
        networkManager.leaveLobby()
        leaveRoom()
    }

    function toggleReady() {
        isReady = !isReady
        networkManager.toggleLobbyReady(isReady)
    }

    function setMode(mode: string) {
        if (!isHost || lobbyMode === mode)
            return
        woosh.play()
        networkManager.sendSetLobbyGameMode(mode)
    }

    function openInvitations() {
        if (accountType === "guest") {
            guestMessage.show()
            return
        }
        inviteOverlay.show()
    }

    function beginDrag(row: int, pointerY: real) {
        dragStartPointerY = pointerY
        dragStartRowY = row * rowPitch
        dragY = dragStartRowY
        draggedIndex = row
    }

    function moveDrag(pointerY: real) {
        if (draggedIndex < 0)
            return
        dragY = dragStartRowY + pointerY - dragStartPointerY
        const slot = Math.max(0, Math.min(playerRows.count - 1,
                                          Math.round((dragY / minRatio + 45) / 102)))
        if (slot !== draggedIndex) {
            playerRows.move(draggedIndex, slot, 1)
            draggedIndex = slot
        }
    }

    function endDrag() {
        if (draggedIndex < 0)
            return
        draggedIndex = -1
        const names = []
        for (let i = 0; i < playerRows.count; ++i)
            names.push(playerRows.get(i).name)
        networkManager.reorderLobbyPlayers(names)
    }

    objectName: "lobbyRoomView"

    Component.onCompleted: rebuildRows()

    Connections {
        target: networkManager
        function onLobbyPlayersChanged() {
            view.rebuildRows()
        }
        function onLobbyError(message: string) {
            if (!view.isLive())
                return
            console.log("Erreur lobby (LobbyRoomView):", message)
            errorPopup.show(message)
        }
        function onLobbyGameStarting() {
            if (!view.isLive())
                return
            // A pair waits for two more players in the public queue; four
            // get their game at once.
            if (view.playerCount === 2)
                view.StackView.view.push("qrc:/qml/MatchMakingView.qml", { autoJoin: false })
        }
        // A link reopened after a drop is a new connection: the server took
        // the old one out of the lobby.
        function onConnectedChanged() {
            if (networkManager.connected && view.isLive())
                view.leaveRoom()
        }
    }

    // Closing the window takes the player out of the lobby as well.
    Connections {
        target: view.Window.window
        ignoreUnknownSignals: true
        function onClosing() {
            if (view.isLive())
                networkManager.leaveLobby()
        }
    }

    component LobbyModeArrow: ModeArrow {
        property string mode: ""
        visible: view.isHost
        ratio: view.minRatio
        side: 60 * view.minRatio
        usable: view.lobbyMode !== mode
        onActivated: view.setMode(mode)
    }

    ListModel {
        id: playerRows
    }

    EffectClip {
        id: woosh
        source: "qrc:/resources/sons/woosh.wav"
    }

    StarryBackground {
        id: sky
        minRatio: view.minRatio
    }

    // Upright, the room stands in the middle of the height it leaves free.
    // Its panels are each drawn into a texture redrawn only when they
    // change (the stars behind repaint the window every frame, and shading
    // their glyphs again each time costs more than the sky); the buttons
    // are not, since the play button keeps pulsing. Whole pixels keep the
    // textures sharp.
    Column {
        readonly property real margin: Math.round(40 * view.minRatio)
        x: margin
        y: Math.round(view.portrait ? Math.max(margin, (view.height - height) / 2) : margin)
        width: view.width - 2 * margin
        spacing: Math.round(30 * view.heightRatio)

        // Code, host line, invitations and mode.
        Rectangle {
            id: header
            width: parent.width
            layer.enabled: GraphicsInfo.api !== GraphicsInfo.Software
            // One texel per pixel while the room stands still, smoothed
            // while it slides.
            layer.smooth: !sky.screenStill
            // Upright, the mode goes under the code: beside it, it would
            // cover the hint.
            height: Math.round((view.portrait ? 300 : 180) * view.heightRatio)
            radius: Theme.cornerLarge(view.minRatio)
            color: "#802a2a2a"
            border.color: Theme.gold
            border.width: 3 * view.minRatio

            AppButton {
                id: inviteButton
                objectName: "inviteFriendsButton"
                anchors.left: parent.left
                anchors.leftMargin: Theme.spaceLarge(view.minRatio)
                anchors.verticalCenter: parent.verticalCenter
                width: 120 * view.minRatio
                height: width
                visible: view.isHost
                opacity: view.accountType === "guest" ? 0.4 : 1
                background: Rectangle {
                    radius: Theme.cornerLarge(view.minRatio)
                    border.color: Theme.gold
                    border.width: 3 * view.minRatio
                    clip: true
                    gradient: Gradient {
                        GradientStop {
                            position: 0.0
                            color: view.accountType === "guest" ? Theme.disabledTop : inviteButton.down ? "#1565C0" : "#2196F3"
                        }
                        GradientStop {
                            position: 1.0
                            color: view.accountType === "guest" ? Theme.disabledBottom : inviteButton.down ? "#0D3C78" : "#1565C0"
                        }
                    }

                    Rectangle {
                        x: parent.border.width
                        y: parent.border.width
                        width: parent.width - 2 * x
                        height: (parent.height - 2 * y) * 0.42
                        radius: parent.radius
                        gradient: Gradient {
                            GradientStop { position: 0.0; color: "#55ffffff" }
                            GradientStop { position: 1.0; color: Theme.whiteClear }
                        }
                    }
                }
                contentItem: Image {
                    source: "qrc:/resources/icons/friend.svg"
                    fillMode: Image.PreserveAspectFit
                    sourceSize.width: width
                    sourceSize.height: height
                }
                padding: 22 * view.minRatio
                onClicked: view.openInvitations()
            }

            Column {
                anchors.horizontalCenter: parent.horizontalCenter
                y: view.portrait ? 20 * view.heightRatio : (parent.height - height) / 2
                spacing: 6 * view.heightRatio

                Text {
                    anchors.horizontalCenter: parent.horizontalCenter
                    text: view.isHost ? qsTr("Invitez des amis et/ou partagez le code du lobby")
                                      : qsTr("Code du lobby")
                    font.pixelSize: Math.max(1, Theme.subtitle(view.minRatio))
                    color: Theme.textMuted
                }

                Text {
                    objectName: "lobbyCodeText"
                    anchors.horizontalCenter: parent.horizontalCenter
                    text: view.lobbyCode
                    textFormat: Text.PlainText
                    font.family: Theme.fontFamily
                    font.pixelSize: Math.max(1, Theme.hero(view.minRatio))
                    font.bold: true
                    font.letterSpacing: 12 * view.minRatio
                    color: Theme.gold
                }

                Row {
                    anchors.horizontalCenter: parent.horizontalCenter
                    spacing: Theme.spaceTight(view.minRatio)

                    Image {
                        anchors.verticalCenter: parent.verticalCenter
                        visible: view.isHost
                        source: "qrc:/resources/icons/crown.svg"
                        width: visible ? 36 * view.minRatio : 0
                        height: 36 * view.minRatio
                        sourceSize.width: Math.max(1, width)
                        sourceSize.height: Math.max(1, height)
                    }

                    Text {
                        objectName: "hostLine"
                        anchors.verticalCenter: parent.verticalCenter
                        text: view.isHost ? qsTr("Vous êtes l'hôte") : qsTr("Partagez ce code !")
                        font.pixelSize: Math.max(1, 32 * view.minRatio)
                        color: view.isHost ? Theme.gold : "#888888"
                    }
                }
            }

            Row {
                x: view.portrait ? (parent.width - width) / 2 : parent.width - width - 30 * view.minRatio
                y: view.portrait ? parent.height - height - 15 * view.heightRatio : (parent.height - height) / 2
                spacing: Theme.space(view.minRatio)

                LobbyModeArrow {
                    objectName: "modeLeftArrow"
                    anchors.verticalCenter: parent.verticalCenter
                    mode: "coinche"
                    icon: "left-arrowMainMenu"
                }

                Text {
                    objectName: "modeText"
                    anchors.verticalCenter: parent.verticalCenter
                    width: 220 * view.minRatio
                    horizontalAlignment: Text.AlignHCenter
                    text: view.lobbyMode === "belote" ? qsTr("Belote") : qsTr("Coinche")
                    font.pixelSize: Math.max(1, 50 * view.minRatio)
                    font.bold: true
                    color: Theme.gold
                }

                LobbyModeArrow {
                    objectName: "modeRightArrow"
                    anchors.verticalCenter: parent.verticalCenter
                    mode: "belote"
                    icon: "right-arrowMainMenu"
                }
            }
        }

        // The members, in the lobby's order.
        Rectangle {
            width: parent.width
            height: Math.round(530 * view.heightRatio)
            layer.enabled: GraphicsInfo.api !== GraphicsInfo.Software
            layer.smooth: !sky.screenStill
            radius: Theme.cornerLarge(view.minRatio)
            color: "#802a2a2a"
            border.color: Theme.gold
            border.width: 3 * view.minRatio

            Text {
                id: playersTitle
                objectName: "playersTitle"
                x: 30 * view.minRatio
                y: 20 * view.minRatio
                text: qsTr("Joueurs (") + view.playerCount + "/4)"
                font.pixelSize: Math.max(1, 32 * view.minRatio)
                font.bold: true
                color: Theme.gold
            }

            Item {
                id: rowsArea
                objectName: "rowsArea"
                anchors.top: playersTitle.bottom
                anchors.topMargin: Theme.spaceMedium(view.minRatio)
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.leftMargin: Theme.spaceLarge(view.minRatio)
                anchors.rightMargin: Theme.spaceLarge(view.minRatio)
                height: 4 * view.rowPitch

                Repeater {
                    model: playerRows

                    LobbyPlayerRow {
                        id: playerRow
                        readonly property bool dragged: view.draggedIndex === index
                        objectName: "playerRow" + index
                        width: rowsArea.width
                        ratio: view.minRatio
                        showTeams: view.playerCount >= 3
                        handleEnabled: view.canReorder
                        y: dragged ? view.dragY : index * view.rowPitch
                        z: dragged ? 10 : 0
                        opacity: dragged ? 0.7 : 1
                        Behavior on y {
                            enabled: !playerRow.dragged
                            NumberAnimation { duration: Theme.durationShort; easing.type: Easing.OutQuad }
                        }
                        onHandlePressed: pointerY => view.beginDrag(index, pointerY)
                        onHandleMoved: pointerY => view.moveDrag(pointerY)
                        onHandleReleased: view.endDrag()
                    }
                }
            }
        }

        Rectangle {
            id: infoBar
            objectName: "infoBar"
            readonly property var style: view.playerCount === 4
                ? { color: "#2E7D32", text: qsTr("✓  Lobby complet ! Tous prêts ?") }
                : view.playerCount === 2
                  ? { color: "#1565C0", text: qsTr("ℹ️  A 2 joueurs, vous serez partenaires contre d'autres joueurs") }
                  : { color: "#5D4037", text: qsTr("⚠️  Il faut 2 ou 4 joueurs pour lancer une partie") }
            width: parent.width
            height: Math.round(55 * view.heightRatio)
            radius: Theme.corner(view.minRatio)
            visible: view.playerCount > 0
            layer.enabled: GraphicsInfo.api !== GraphicsInfo.Software
            layer.smooth: !sky.screenStill
            color: style.color

            Text {
                objectName: "infoText"
                anchors.centerIn: parent
                width: parent.width - 20 * view.minRatio
                horizontalAlignment: Text.AlignHCenter
                fontSizeMode: Text.HorizontalFit
                text: infoBar.style.text
                font.pixelSize: Math.max(1, Theme.subtitle(view.minRatio))
                font.bold: true
                color: "white"
            }
        }

        Row {
            id: buttonRow
            // The three buttons shrink together where the window is too
            // narrow for their design widths.
            readonly property real fit: Math.min(1, parent.width / (1220 * view.widthRatio))
            anchors.horizontalCenter: parent.horizontalCenter
            spacing: 40 * view.widthRatio * fit

            LobbyButton {
                objectName: "readyButton"
                width: 360 * view.widthRatio * buttonRow.fit
                height: 120 * view.heightRatio
                radius: Theme.cornerLarge(view.minRatio)
                baseColor: view.isReady ? "#FF5722" : Theme.positive
                iconName: view.isReady ? "cross-small" : "check"
                iconSize: 50 * view.minRatio
                textSize: 40 * view.minRatio
                text: view.isReady ? qsTr("Annuler ") : qsTr("Prêt  ")
                onClicked: view.toggleReady()
            }

            LobbyButton {
                id: playButton
                objectName: "playButton"
                width: 420 * view.widthRatio * buttonRow.fit
                height: 120 * view.heightRatio
                radius: Theme.cornerLarge(view.minRatio)
                opacity: view.isHost ? 1 : 0
                enabled: view.canStart
                baseColor: "#E65100"
                hoverColor: "#F57C00"
                pressedColor: "#BF360C"
                disabledColor: Theme.disabledFill
                borderColor: view.canStart ? Theme.gold : "#555555"
                borderWidth: 3 * view.minRatio
                iconName: "play-alt"
                iconSize: 50 * view.minRatio
                textSize: 42 * view.minRatio
                letterSpacing: 2 * view.minRatio
                text: qsTr("JOUER ")
                onClicked: networkManager.startLobbyGame()

                SequentialAnimation on scale {
                    running: playButton.enabled && view.visible && AppState.active
                    loops: Animation.Infinite
                    NumberAnimation { to: 1.05; duration: 800 }
                    NumberAnimation { to: 1; duration: 800 }
                    onRunningChanged: if (!running) playButton.scale = 1
                }
            }

            LobbyButton {
                objectName: "quitButton"
                width: 360 * view.widthRatio * buttonRow.fit
                height: 120 * view.heightRatio
                radius: Theme.cornerLarge(view.minRatio)
                baseColor: "#c62828"
                iconName: "cross-small"
                iconSize: 50 * view.minRatio
                textSize: 40 * view.minRatio
                text: qsTr("Quitter  ")
                onClicked: view.quit()

                // Escape leaves the lobby as this button does, once the
                // invitation list and any message are closed.
                Shortcut {
                    sequence: "Escape"
                    enabled: view.visible && !inviteOverlay.visible && !errorPopup.visible
                    onActivated: view.quit()
                }
            }
        }
    }

    InviteFriendsOverlay {
        id: inviteOverlay
        objectName: "inviteOverlay"
        ratio: view.minRatio
        onInviteRequested: pseudos => networkManager.inviteFriendsToLobby(pseudos)
    }

    MenuToast {
        id: guestMessage
        objectName: "guestMessage"
        choices: false
        centredText: true
        duration: 5000
        fadeInDuration: 300
        restartWhileShown: false
        text: qsTr("Vous devez avoir un compte pour inviter des amis")
        textColor: Theme.gold
        textSize: 36 * view.minRatio
        width: view.width * 0.8
        height: 100 * view.minRatio
        y: view.height - height - 80 * view.minRatio
        radius: Theme.cornerWide(view.minRatio)
        z: 200
    }

    LobbyErrorPopup {
        id: errorPopup
        objectName: "errorPopup"
        width: 600 * view.widthRatio
        height: 400 * view.heightRatio
        ratio: view.minRatio
    }
}
