// Said plainly while the link to the server is down (closed, or the server
// silent past the heartbeat's bound): the table cannot move until it is back.
// It takes no click, so nothing under it is blocked.
import QtQuick

Rectangle {
    id: notice

    property real unit: 1
    // The client is reopening its link (it stays "connected" meanwhile).
    readonly property bool linkDown: !!networkManager && networkManager.connected === true
                                     && networkManager.linkAlive === false

    visible: linkDown
    width: label.implicitWidth + 60 * unit
    height: label.implicitHeight + 28 * unit
    radius: 14 * unit
    color: Theme.panelDeep
    opacity: 0.95
    border.color: Theme.error
    border.width: Math.max(1, 3 * unit)

    Text {
        id: label
        objectName: "linkLostText"
        anchors.centerIn: parent
        text: qsTr("Connexion au serveur perdue, reconnexion en cours...")
        color: "white"
        font.family: Theme.fontFamily
        font.bold: true
        font.pixelSize: Math.max(1, 34 * notice.unit)
    }
}
