// The table in belote mode: the whole coinche table underneath (its coinche
// bidding hides itself) and the belote auction's panel over it.
import QtQuick
import Coinche.Game

Item {
    id: beloteView
    objectName: "beloteView"

    property string accountType: ""
    readonly property CoincheView table: tableLoader.item as CoincheView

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
        // The inner table's state decides, its saucer and popups included.
        visible: beloteView.table !== null && beloteView.table.tableState.panel === TableState.BeloteBidding
        onClockAlert: {
            if (beloteView.table)
                beloteView.table.playClock()
        }
        onClockStopped: {
            if (beloteView.table)
                beloteView.table.stopClock()
        }
    }
}
