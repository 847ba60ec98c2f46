// An avatar picture cut to a rounded shape: a circle by default, a rounded
// square with a smaller radius. The pictures are square and fill their
// corners, so clipping alone would leave them square. A shader masks them;
// the software renderer runs no shader and takes them already cut.
import QtQuick
import Qt5Compat.GraphicalEffects

Item {
    id: picture

    // Avatar identifier; the default one when empty.
    property string avatar: ""
    property real radius: width / 2
    property color backgroundColor: "transparent"
    property bool asynchronous: false
    readonly property string source: "qrc:/resources/avatar/" + (avatar !== "" ? avatar : "avataaars1.svg")
    readonly property alias status: image.status
    readonly property bool masked: GraphicsInfo.api !== GraphicsInfo.Software

    implicitWidth: 70
    implicitHeight: implicitWidth

    Rectangle {
        anchors.fill: parent
        radius: picture.radius
        color: picture.backgroundColor
    }

    Image {
        id: image
        anchors.fill: parent
        visible: !picture.masked
        source: picture.masked ? picture.source
                               : "image://rounded/" + (picture.width > 0 ? picture.radius / picture.width : 0)
                                 + picture.source.slice("qrc:".length)
        asynchronous: picture.asynchronous
        fillMode: Image.PreserveAspectCrop
        sourceSize.width: width
        sourceSize.height: height
    }

    Rectangle {
        id: shape
        anchors.fill: parent
        radius: picture.radius
        visible: false
    }

    OpacityMask {
        anchors.fill: parent
        visible: picture.masked
        source: image
        maskSource: shape
    }
}
