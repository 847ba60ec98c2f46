// Placeholder until the game table is built.
import QtQuick

PlaceholderScreen {
    property string accountType: ""

    title: "BeloteView"
    onBackRequested: mainWindow.returnToMainMenu()
}
