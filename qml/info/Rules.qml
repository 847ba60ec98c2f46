// Placeholder until this screen is built.
import QtQuick

PlaceholderScreen {
    signal backToMenu()

    title: qsTr("Règles du jeu")
    onBackRequested: backToMenu()
}
