// An avatar picture cut to a rounded shape: a circle by default, a rounded
// square with a smaller radius. The pictures are square and fill their
// corners, so clipping alone would leave them square.
import QtQuick

Item {
    id: picture

    // Avatar identifier; the default one when empty.
    property string avatar: ""
    property real radius: width / 2
    property color backgroundColor: "transparent"
    property bool asynchronous: false
    readonly property string source: "qrc:/resources/avatar/" + (avatar !== "" ? avatar : "avataaars1.svg")
    readonly property alias status: cut.status
    readonly property alias masked: cut.masked

    implicitWidth: 70
    implicitHeight: implicitWidth

    Rectangle {
        anchors.fill: parent
        radius: picture.radius
        color: picture.backgroundColor
    }

    RoundedPicture {
        id: cut
        anchors.fill: parent
        source: picture.source
        radius: picture.radius
        asynchronous: picture.asynchronous
    }
}
