// A dot and a text telling whether the server is reachable; the dot blinks
// while it is not, orange while a link that was up is being reopened.
import QtQuick

Row {
    id: status

    property bool connected: false
    // The link was up and is being reopened (connected is false meanwhile).
    property bool reconnecting: false
    property string connectedText: ""
    property string disconnectedText: ""
    property string reconnectingText: qsTr("Reconnexion au serveur...")
    readonly property color textColor: connected ? Theme.online : reconnecting ? Theme.warning : Theme.error
    property real dotSize: 12
    property real fontSize: 20

    spacing: dotSize

    Rectangle {
        id: dot
        anchors.verticalCenter: parent.verticalCenter
        width: status.dotSize
        height: width
        radius: width / 2
        color: status.connected ? Theme.online : status.reconnecting ? Theme.warning : Theme.offline

        SequentialAnimation {
            // Only while it is seen and the application is in front.
            running: !status.connected && status.visible && AppState.active
            loops: Animation.Infinite
            NumberAnimation { target: dot; property: "opacity"; to: 0.3; duration: 500 }
            NumberAnimation { target: dot; property: "opacity"; to: 1; duration: 500 }
            onRunningChanged: if (!running) dot.opacity = 1
        }
    }

    Text {
        objectName: "statusText"
        anchors.verticalCenter: parent.verticalCenter
        text: status.connected ? status.connectedText
                               : status.reconnecting ? status.reconnectingText : status.disconnectedText
        color: status.textColor
        font.pixelSize: status.fontSize
    }
}
