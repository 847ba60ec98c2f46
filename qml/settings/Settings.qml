// Placeholder until the settings screen is built.
import QtQuick

PlaceholderScreen {
    property string playerName: ""
    property string playerEmail: ""
    property string accountType: ""

    signal backToMenu()
    signal openContact()
    signal accountDeleted()

    title: qsTr("Paramètres")
    onBackRequested: backToMenu()
}
