// An underlined clickable text.
import QtQuick

Text {
    id: link

    property bool active: true

    signal activated()

    font.underline: active
    color: Theme.link
    wrapMode: Text.WordWrap

    MouseArea {
        anchors.fill: parent
        enabled: link.active
        cursorShape: link.active ? Qt.PointingHandCursor : Qt.ArrowCursor
        onClicked: link.activated()
    }
}
