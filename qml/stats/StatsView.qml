// Placeholder until the statistics screen is built.
import QtQuick

PlaceholderScreen {
    property string playerName: ""

    signal backToMenu()
    signal showAchievements(int capotAnnoncesRealises, int gamesWon, int coincheSuccess,
                            int annoncesCoincheesgagnees, int surcoincheSuccess, int beloteGamesWon)

    title: qsTr("Statistiques")
    onBackRequested: backToMenu()
}
