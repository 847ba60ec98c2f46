// The table in belote mode: the whole coinche table underneath (its coinche
// bidding hides itself) and the belote auction's panel over it.
import QtQuick

Item {
    id: beloteView
    objectName: "beloteView"

    property string accountType: ""
    readonly property alias table: tableLoader.item

    Loader {
        id: tableLoader
        objectName: "tableLoader"
        anchors.fill: parent
        source: "qrc:/qml/CoincheView.qml"
        onLoaded: item.accountType = Qt.binding(() => beloteView.accountType)
    }

    BeloteAnnoncesPanel {
        objectName: "beloteAnnoncesPanel"
        anchors.fill: parent
        anchors.leftMargin: beloteView.width * 0.2
        anchors.rightMargin: beloteView.width * 0.2
        anchors.topMargin: beloteView.height * 0.23
        anchors.bottomMargin: beloteView.height * 0.26
        visible: gameModel !== null && gameModel.isBeloteMode && gameModel.biddingPhase
                 && gameModel.distributionPhase === 0 && gameModel.retourneeSuit >= 0
                 && gameModel.retourneeValue >= 0 && !gameModel.showGoodGameAnimation
                 && tableLoader.status === Loader.Ready && !tableLoader.item.ufoNewMancheAnimationVisible
                 && !tableLoader.item.exitPopupVisible && !tableLoader.item.showBotReplacementPopupAlias
        onClockAlert: tableLoader.item.playClock()
        onClockStopped: tableLoader.item.stopClock()
    }
}
