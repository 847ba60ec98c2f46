// A label and the on/off switch picture of the settings screen; a click
// reports the wish to flip, the owner decides what is shown.
import QtQuick

Item {
    id: line

    property alias label: labelText.text
    property bool checked: false
    property real ratio: 1
    readonly property alias switchArea: switchArea

    signal toggled()

    width: parent ? parent.width : 0
    height: Math.max(labelText.implicitHeight, picture.height)

    Text {
        id: labelText
        anchors.verticalCenter: parent.verticalCenter
        width: line.width - picture.width - 10 * line.ratio
        wrapMode: Text.WordWrap
        color: "white"
        font.pixelSize: Theme.title(line.ratio)
    }

    Image {
        id: picture
        objectName: "switchPicture"
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        width: 100 * line.ratio
        height: 80 * line.ratio
        source: line.checked ? "qrc:/resources/icons/switchon.svg" : "qrc:/resources/icons/switchoff.svg"
        sourceSize.width: width
        sourceSize.height: height
        fillMode: Image.PreserveAspectFit

        MouseArea {
            id: switchArea
            objectName: "switchArea"
            anchors.fill: parent
            cursorShape: Qt.PointingHandCursor
            onClicked: line.toggled()
        }
    }
}
