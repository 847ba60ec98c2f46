// One member of the lobby room: avatar, name, team, host badge, readiness
// and, for the host of three or four, the handle that moves the member to
// another seat.
import QtQuick

Rectangle {
    id: row

    required property int index
    required property string name
    required property string avatar
    required property bool ready
    required property bool isHost
    property real ratio: 1.0
    // With three or four members places 0-1 and 2-3 are drawn as teams.
    property bool showTeams: false
    property bool handleEnabled: false
    readonly property bool secondTeam: showTeams && index >= 2
    readonly property alias handleArea: handleArea

    signal handlePressed(real pointerY)
    signal handleMoved(real pointerY)
    signal handleReleased()

    height: 90 * ratio
    radius: Theme.cornerWide(ratio)
    color: secondTeam ? "#4a3a3a" : "#3a4a3a"
    border.color: secondTeam ? "#F44336" : Theme.positive
    border.width: 2 * ratio

    Row {
        anchors.left: parent.left
        anchors.leftMargin: Theme.spaceMedium(row.ratio)
        anchors.verticalCenter: parent.verticalCenter
        spacing: Theme.spaceMedium(row.ratio)

        AvatarPicture {
            anchors.verticalCenter: parent.verticalCenter
            width: 60 * row.ratio
            height: width
            avatar: row.avatar
            backgroundColor: "#555555"
        }

        Text {
            objectName: "playerName"
            anchors.verticalCenter: parent.verticalCenter
            text: row.name
            textFormat: Text.PlainText
            font.pixelSize: Math.max(1, 32 * row.ratio)
            font.bold: true
            color: "white"
        }

        Text {
            objectName: "teamLabel"
            anchors.verticalCenter: parent.verticalCenter
            visible: row.showTeams
            text: row.secondTeam ? qsTr("Équipe 2") : qsTr("Équipe 1")
            font.pixelSize: Math.max(1, Theme.subtitle(row.ratio))
            font.bold: true
            color: row.secondTeam ? "#F44336" : Theme.positive
        }

        // The crown picture rather than the crown emoji, which needs an
        // emoji font the player may not have.
        Image {
            objectName: "hostBadge"
            anchors.verticalCenter: parent.verticalCenter
            visible: row.isHost
            source: "qrc:/resources/icons/crown.svg"
            width: 36 * row.ratio
            height: width
            sourceSize.width: Math.max(1, width)
            sourceSize.height: Math.max(1, height)
            fillMode: Image.PreserveAspectFit
        }
    }

    Row {
        anchors.right: handle.left
        anchors.rightMargin: Theme.spaceLarge(row.ratio)
        anchors.verticalCenter: parent.verticalCenter
        spacing: Theme.space(row.ratio)

        Rectangle {
            id: readyDot
            objectName: "readyDot"
            anchors.verticalCenter: parent.verticalCenter
            width: 16 * row.ratio
            height: width
            radius: width / 2
            color: row.ready ? Theme.positive : "#FF5252"

            SequentialAnimation on scale {
                running: row.ready && row.visible
                loops: Animation.Infinite
                NumberAnimation { to: 1.3; duration: 600 }
                NumberAnimation { to: 1; duration: 600 }
                onRunningChanged: if (!running) readyDot.scale = 1
            }
        }

        Text {
            objectName: "readyStatus"
            anchors.verticalCenter: parent.verticalCenter
            text: row.ready ? qsTr("Prêt ✓") : qsTr("En attente...")
            font.pixelSize: Math.max(1, Theme.subtitle(row.ratio))
            font.bold: row.ready
            color: row.ready ? Theme.positive : "#FFA726"
        }
    }

    Image {
        id: handle
        objectName: "dragHandle"
        anchors.right: parent.right
        anchors.rightMargin: Theme.spaceMedium(row.ratio)
        anchors.verticalCenter: parent.verticalCenter
        width: 50 * row.ratio
        height: width
        sourceSize.width: width
        sourceSize.height: height
        source: "qrc:/resources/icons/drag-handle-vertical-1.svg"
        visible: row.handleEnabled

        MouseArea {
            id: handleArea
            objectName: "handleArea"
            anchors.fill: parent
            anchors.margins: -10 * row.ratio
            enabled: row.handleEnabled
            cursorShape: Qt.SizeVerCursor
            preventStealing: true
            onPressed: mouse => row.handlePressed(mapToItem(row.parent, mouse.x, mouse.y).y)
            onPositionChanged: mouse => row.handleMoved(mapToItem(row.parent, mouse.x, mouse.y).y)
            onReleased: row.handleReleased()
            onCanceled: row.handleReleased()
        }
    }
}
