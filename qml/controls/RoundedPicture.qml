// A picture of the resource tree cut to a rounded rectangle, cropped to
// fill the item. A shader masks it; the software renderer runs no shader
// and takes it already cut (image://rounded/).
import QtQuick
import Qt5Compat.GraphicalEffects

Item {
    id: picture

    // A "qrc:/" URL.
    property string source: ""
    property real radius: 0
    property bool asynchronous: false
    // Decoded at the item's size; otherwise at the picture's own, which the
    // mask's texture scales. Cut pictures are always made at the item's size.
    property bool decodedAtSize: true
    readonly property alias status: image.status
    readonly property bool masked: GraphicsInfo.api !== GraphicsInfo.Software

    Image {
        id: image
        anchors.fill: parent
        visible: !picture.masked
        source: picture.masked ? picture.source
                               : "image://rounded/" + (picture.width > 0 ? picture.radius / picture.width : 0)
                                 + picture.source.slice("qrc:".length)
        asynchronous: picture.asynchronous
        fillMode: Image.PreserveAspectCrop
        sourceSize: picture.decodedAtSize || !picture.masked ? Qt.size(width, height) : undefined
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
