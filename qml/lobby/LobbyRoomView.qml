// Placeholder until the lobby room is built.
import QtQuick

PlaceholderScreen {
    property string lobbyCode: ""
    property string accountType: ""

    title: qsTr("Salon") + " " + lobbyCode
    onBackRequested: {
        networkManager.leaveLobby()
        stackView.pop()
    }
}
