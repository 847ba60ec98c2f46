// The first sign-in screen: create an account, sign in or play as a guest.
import QtQuick

LoginPage {
    id: screen

    signal registerRequested()
    signal signInRequested()
    signal guestRequested()

    showBack: false
    topMargin: (isPortrait ? 160 : 40) * minRatio
    spacing: Theme.spaceLarge(minRatio)

    Column {
        width: parent.width
        spacing: 0

        Text {
            anchors.horizontalCenter: parent.horizontalCenter
            text: "COINCHE"
            font.pixelSize: Theme.poster(screen.minRatio)
            font.bold: true
            color: Theme.gold
        }

        Text {
            anchors.horizontalCenter: parent.horizontalCenter
            text: "PELMARIN"
            font.pixelSize: Theme.heading(screen.minRatio)
            font.bold: true
            color: Theme.gold
        }
    }

    Repeater {
        model: [
            { name: "registerButton", text: qsTr("Créer un compte"), size: 46,
              colors: ["#0099dd", Theme.link, "#0088cc"], border: Theme.gold },
            { name: "signInButton", text: qsTr("Se connecter"), size: 46,
              colors: [Theme.success, "#00dd00", "#00aa00"], border: Theme.gold },
            { name: "guestButton", text: qsTr("Jouer en tant qu'invité"), size: 36,
              colors: ["#777777", "#888888", "#666666"], border: Theme.textMuted }
        ]

        FormButton {
            required property var modelData
            required property int index
            objectName: modelData.name
            width: parent.width
            height: 120 * screen.heightRatio
            ratio: screen.minRatio
            text: modelData.text
            fontSize: modelData.size * screen.minRatio
            normalColor: modelData.colors[0]
            hoverColor: modelData.colors[1]
            pressedColor: modelData.colors[2]
            borderColor: modelData.border
            enabled: networkManager.linkAlive
            onClicked: {
                if (index === 0)
                    screen.registerRequested()
                else if (index === 1)
                    screen.signInRequested()
                else
                    screen.guestRequested()
            }
        }
    }

    ConnectionStatus {
        anchors.horizontalCenter: parent.horizontalCenter
        objectName: "connectionStatus"
        connected: networkManager.linkAlive
        reconnecting: networkManager.connected && !networkManager.linkAlive
        connectedText: qsTr("Connecté au serveur")
        disconnectedText: qsTr("Connexion au serveur...")
        dotSize: 12 * screen.minRatio
        fontSize: 28 * screen.minRatio
    }
}
