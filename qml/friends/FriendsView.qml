// Placeholder until this screen is built.
import QtQuick

PlaceholderScreen {
    signal backToMenu()

    title: qsTr("Amis")
    onBackRequested: backToMenu()
}
