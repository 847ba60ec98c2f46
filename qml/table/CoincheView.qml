// Placeholder until the game table is built.
import QtQuick

PlaceholderScreen {
    property string accountType: ""

    title: "CoincheView"
    onBackRequested: mainWindow.returnToMainMenu()
}
