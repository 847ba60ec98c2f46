// One arrow of a game-mode selector (menu, lobby, rules, statistics):
// dimmed where it leads nowhere, its click area a little larger than the
// picture.
import QtQuick

Image {
    id: arrow

    property string icon: ""
    property bool usable: true
    property real ratio: 1
    property real side: 40 * ratio

    signal activated()

    width: side
    height: width
    source: "qrc:/resources/icons/" + icon + ".svg"
    sourceSize.width: width
    sourceSize.height: height
    fillMode: Image.PreserveAspectFit
    opacity: usable ? 1 : 0.3

    MouseArea {
        anchors.fill: parent
        anchors.margins: -15 * arrow.ratio
        cursorShape: arrow.usable ? Qt.PointingHandCursor : Qt.ArrowCursor
        onClicked: {
            if (arrow.usable)
                arrow.activated()
        }
    }
}
