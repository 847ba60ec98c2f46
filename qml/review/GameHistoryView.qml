// "Mes parties": the player's kept games, newest first, asked of the server
// each time the screen shows. A game opens its review; a saved file can be
// opened as well.
import QtQuick
import QtQuick.Controls

Item {
    id: view
    objectName: "gameHistoryView"

    property string errorText: ""
    readonly property var history: networkManager.gameHistory
    readonly property bool portrait: height > width
    readonly property size canvas: portrait ? Qt.size(Theme.menuCanvas.height, Theme.menuCanvas.width)
                                            : Theme.menuCanvas
    readonly property real r: Math.min(width / canvas.width, height / canvas.height)

    signal backRequested()
    signal reviewRequested(string gameId)
    signal fileChosen(url file)

    function refresh() {
        errorText = ""
        networkManager.requestGameHistory()
    }

    focus: true
    Keys.onEscapePressed: view.backRequested()
    Keys.onBackPressed: view.backRequested()
    // On the push and on the way back from a review.
    StackView.onActivated: {
        forceActiveFocus()
        refresh()
    }

    Connections {
        target: networkManager
        function onGameReviewFailed(message: string) {
            if (!view.history.ready)
                view.errorText = message
        }
    }

    StarryBackground {
        minRatio: view.r
    }

    StatsBackButton {
        objectName: "historyBackButton"
        ratio: view.r
        onClicked: view.backRequested()
    }

    Text {
        objectName: "historyTitle"
        anchors.horizontalCenter: parent.horizontalCenter
        y: 50 * view.r
        width: parent.width - 2 * 160 * view.r
        horizontalAlignment: Text.AlignHCenter
        fontSizeMode: Text.HorizontalFit
        minimumPixelSize: 4
        text: qsTr("MES PARTIES")
        font.pixelSize: Math.max(1, Theme.headline(view.r))
        font.bold: true
        color: Theme.gold
        style: Text.Outline
        styleColor: "black"
    }

    ListView {
        id: list
        objectName: "historyList"
        anchors.fill: parent
        anchors.topMargin: 160 * view.r
        anchors.bottomMargin: 110 * view.r
        anchors.leftMargin: Theme.spaceWide(view.r)
        anchors.rightMargin: Theme.spaceWide(view.r)
        clip: true
        visible: view.errorText === ""
        spacing: Theme.spaceTight(view.r)
        model: view.history
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: ScrollBar {}
        delegate: GameHistoryRow {
            required property string gameId
            required dateText
            required mode
            required partner
            required opponents
            required ourScore
            required theirScore
            required won
            required analysed
            objectName: "historyRow_" + gameId
            width: list.width - 12 * view.r
            unit: view.r
            onClicked: view.reviewRequested(gameId)
        }
    }

    Text {
        objectName: "historyStatus"
        anchors.centerIn: list
        width: list.width * 0.8
        visible: list.count === 0 || view.errorText !== ""
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.Wrap
        text: view.errorText !== "" ? view.errorText
              : !view.history.ready ? qsTr("Chargement…")
              : qsTr("Aucune partie gardée pour l'instant. Vos parties terminées s'afficheront ici.")
        color: view.errorText !== "" ? Theme.error : Theme.textSoft
        font.pixelSize: Math.max(1, Theme.label(view.r))
    }

    ReviewButton {
        objectName: "historyOpenFileButton"
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: parent.bottom
        anchors.bottomMargin: Theme.spaceLarge(view.r)
        unit: view.r * 1.2
        text: qsTr("Ouvrir un fichier")
        onClicked: dialogs.open()
    }

    ReviewFileDialogs {
        id: dialogs
        onOpenChosen: file => view.fileChosen(file)
    }
}
