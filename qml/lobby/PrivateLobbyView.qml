// A private game: host a lobby under a new code, or join a friend's by its
// code. The window opens the lobby room when the server has made or taken
// the player in.
import QtQuick
import QtQuick.Controls

Item {
    id: view

    // The landscape design, turned on a window taller than wide: against
    // the landscape canvas a phone held upright gets tiny text and
    // stretched buttons.
    readonly property bool portrait: height > width
    readonly property real widthRatio: width / (portrait ? Theme.tableCanvas.height : Theme.tableCanvas.width)
    readonly property real heightRatio: height / (portrait ? Theme.tableCanvas.width : Theme.tableCanvas.height)
    readonly property real minRatio: Math.min(widthRatio, heightRatio)
    readonly property alias joinPopup: joinPopup
    readonly property alias errorPopup: errorPopup

    function hostLobby() {
        networkManager.gameMode = mainWindow.selectedMode === 0 ? "coinche" : "belote"
        networkManager.createPrivateLobby()
    }

    Connections {
        target: networkManager
        // Only the screen in front says why a join failed.
        function onLobbyError(message: string) {
            if (!view.StackView.view || view.StackView.view.currentItem !== view)
                return
            console.log("Erreur lobby (PrivateLobbyView):", message)
            errorPopup.show(message)
        }
    }

    Rectangle {
        anchors.fill: parent
        color: "#1a1a1a"
    }

    Column {
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.verticalCenter: parent.verticalCenter
        width: parent.width
        spacing: 50 * view.heightRatio

        Text {
            anchors.horizontalCenter: parent.horizontalCenter
            text: qsTr("Jouer avec des amis")
            font.pixelSize: Math.max(1, 80 * view.minRatio)
            font.bold: true
            color: Theme.gold
        }

        Text {
            width: parent.width * 0.9
            anchors.horizontalCenter: parent.horizontalCenter
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.WordWrap
            text: qsTr("Créez une partie privée ou rejoignez celle d'un ami")
            font.pixelSize: Math.max(1, Theme.headline(view.minRatio))
            color: Theme.textMuted
        }

        // Side by side, or one above the other on a window taller than wide.
        Grid {
            anchors.horizontalCenter: parent.horizontalCenter
            columns: view.portrait ? 1 : 2
            spacing: view.portrait ? 40 * view.heightRatio : 80 * view.widthRatio

            LobbyChoiceButton {
                objectName: "hostButton"
                width: 550 * view.widthRatio
                height: 400 * view.heightRatio
                ratio: view.minRatio
                iconName: "crown"
                title: qsTr("Hôte")
                subtitle: qsTr("Créer un lobby")
                onClicked: view.hostLobby()
            }

            LobbyChoiceButton {
                objectName: "joinButton"
                width: 550 * view.widthRatio
                height: 400 * view.heightRatio
                ratio: view.minRatio
                iconName: "video-game"
                title: qsTr("Rejoindre")
                subtitle: qsTr("Entrer un code")
                baseColor: "#1a4c7c"
                hoverColor: "#2a5c8c"
                pressedColor: "#1a3c5c"
                borderColor: "#00BFFF"
                onClicked: joinPopup.open()
            }
        }

        LobbyButton {
            objectName: "backButton"
            anchors.horizontalCenter: parent.horizontalCenter
            width: 400 * view.widthRatio
            height: 180 * view.heightRatio
            radius: 25 * view.minRatio
            baseColor: "#c62828"
            textSize: 48 * view.minRatio
            text: qsTr("Retour ")
            onClicked: view.StackView.view.pop()

            // Escape goes back, unless the code popup is open (it closes).
            Shortcut {
                sequence: "Escape"
                enabled: view.visible && !joinPopup.visible && !errorPopup.visible
                onActivated: view.StackView.view.pop()
            }
        }
    }

    JoinLobbyPopup {
        id: joinPopup
        objectName: "joinPopup"
        width: view.width * (view.portrait ? 0.8 : 0.4)
        height: view.height * (view.portrait ? 0.45 : 0.6)
        ratio: view.minRatio
        widthRatio: view.widthRatio
        heightRatio: view.heightRatio
        onJoinRequested: code => networkManager.joinPrivateLobby(code)
    }

    LobbyErrorPopup {
        id: errorPopup
        objectName: "errorPopup"
        width: 500 * view.widthRatio
        height: 350 * view.heightRatio
        ratio: view.minRatio
    }
}
