// Placeholder until the achievements screen is built.
import QtQuick

PlaceholderScreen {
    property int capotAnnoncesRealises: 0
    property int gamesWon: 0
    property int coincheSuccess: 0
    property int annoncesCoincheesgagnees: 0
    property int surcoincheSuccess: 0
    property int beloteGamesWon: 0

    signal backToStats()

    title: qsTr("Succès")
    onBackRequested: backToStats()
}
