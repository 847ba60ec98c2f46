// Placeholder until the matchmaking screen is built.
import QtQuick

PlaceholderScreen {
    property bool autoJoin: true

    title: qsTr("Recherche de joueurs")
    onBackRequested: stackView.pop()
}
