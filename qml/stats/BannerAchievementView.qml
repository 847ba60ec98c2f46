// "SUCCÈS": the progress toward every banner of the catalogue, from the six
// counts the statistics screen passed on. It asks the server for nothing.
import QtQuick

Item {
    id: view

    property int capotAnnoncesRealises: 0
    property int gamesWon: 0
    property int coincheSuccess: 0
    property int annoncesCoincheesgagnees: 0
    property int surcoincheSuccess: 0
    property int beloteGamesWon: 0

    // Upright, the menu design turned and two columns of three rows: three
    // columns of labels and banners do not fit a phone's width.
    readonly property bool portrait: height > width
    readonly property size canvas: portrait ? Qt.size(Theme.menuCanvas.height, Theme.menuCanvas.width)
                                            : Theme.menuCanvas
    readonly property real r: Math.min(width / canvas.width, height / canvas.height)
    readonly property var counts: ({
        gamesWon: gamesWon,
        capotAnnoncesRealises: capotAnnoncesRealises,
        coincheSuccess: coincheSuccess,
        annoncesCoincheesgagnees: annoncesCoincheesgagnees,
        surcoincheSuccess: surcoincheSuccess,
        beloteGamesWon: beloteGamesWon
    })

    signal backToStats()

    StarryBackground {
        minRatio: view.r
    }

    StatsBackButton {
        objectName: "achievementsBackButton"
        ratio: view.r
        onClicked: view.backToStats()
    }

    Text {
        id: title
        objectName: "achievementsTitle"
        anchors.horizontalCenter: parent.horizontalCenter
        y: 40 * view.r
        text: qsTr("SUCCÈS")
        font.family: Theme.fontFamily
        font.pixelSize: Math.max(1, 52 * view.r)
        font.bold: true
        color: "#FFD700"
        style: Text.Outline
        styleColor: "black"
    }

    Grid {
        id: grid
        objectName: "achievementsGrid"
        // Two rows of three (three rows of two upright); a cell's banners
        // shrink when the rows would not fit the height left under the title.
        readonly property int rowCount: Math.ceil(6 / columns)
        readonly property real cellWidth: (width - (columns - 1) * columnSpacing) / columns
        readonly property real cellHeight: (height - (rowCount - 1) * rowSpacing) / rowCount
        // Label, rule and three tiers of banner, bar and caption, spaced.
        readonly property real fixedHeight: 24 * view.r + 1 + 3 * (8 + 12 + 8) * view.r + 3 * 10 * view.r + 10 * view.r
        readonly property real bannerHeight: Math.max(1, Math.min(50 * view.r, (cellHeight - fixedHeight) / 3))

        anchors.top: title.bottom
        anchors.topMargin: 80 * view.r
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 16 * view.r
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.leftMargin: Theme.spaceLarge(view.r)
        anchors.rightMargin: Theme.spaceLarge(view.r)
        columns: view.portrait ? 2 : 3
        columnSpacing: 20 * view.r
        rowSpacing: 16 * view.r

        Repeater {
            model: BannerCatalogue.achievements

            AchievementCell {
                required property var modelData
                objectName: "achievement_" + modelData.id
                width: grid.cellWidth
                achievement: modelData
                value: view.counts[modelData.counter]
                ratio: view.r
                bannerHeight: grid.bannerHeight
            }
        }
    }
}
