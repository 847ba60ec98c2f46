// An underlined clickable text.
import QtQuick

Text {
    id: link

    property bool active: true

    signal activated()

    font.underline: active
    color: Theme.link
    wrapMode: Text.WordWrap
    // Tab reaches it; Enter or Space follows it.
    activeFocusOnTab: active
    Keys.onReturnPressed: link.activated()
    Keys.onEnterPressed: link.activated()
    Keys.onSpacePressed: link.activated()

    Rectangle {
        anchors.fill: parent
        anchors.margins: -4
        radius: 6
        color: "transparent"
        border.color: "white"
        border.width: 2
        visible: link.activeFocus
    }

    MouseArea {
        anchors.fill: parent
        enabled: link.active
        cursorShape: link.active ? Qt.PointingHandCursor : Qt.ArrowCursor
        onClicked: link.activated()
    }
}
