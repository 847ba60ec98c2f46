// Root window. For now it connects to the configured server and shows the
// state of the link; the screens of the game are built on top of it.
import QtQuick
import QtQuick.Controls
import Coinche.Network

ApplicationWindow {
    id: mainWindow

    width: 1024
    height: 768
    minimumWidth: 480
    visible: true
    title: "Coinche"
    color: "#05051a"

    Config {
        id: config
    }

    Component.onCompleted: {
        if (Qt.platform.os !== "android" && Qt.platform.os !== "ios")
            windowPositioner.positionWindow(mainWindow)
        networkManager.connectToServer(config.serverUrl)
    }

    Column {
        anchors.centerIn: parent
        spacing: 16

        Label {
            anchors.horizontalCenter: parent.horizontalCenter
            text: "COINCHE"
            color: "#FFD700"
            font.pixelSize: 56
            font.bold: true
        }

        Label {
            anchors.horizontalCenter: parent.horizontalCenter
            color: "white"
            font.pixelSize: 22
            text: networkManager.connected ? qsTr("Connecté au serveur")
                                           : qsTr("Connexion au serveur…")
        }

        Label {
            anchors.horizontalCenter: parent.horizontalCenter
            color: "#9aa0c0"
            font.pixelSize: 14
            text: config.serverUrl
        }
    }
}
