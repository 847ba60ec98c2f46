// The round-cornered accept or refuse button of a sliding toast.
import QtQuick

AppButton {
    id: button

    property color fill: "white"
    property string iconName: ""

    background: Rectangle {
        radius: height * 0.2
        color: button.down ? Qt.darker(button.fill, 1.2) : button.fill
    }
    contentItem: Item {
        IconBadge {
            anchors.centerIn: parent
            width: Math.min(parent.width, parent.height)
            height: width
            iconName: button.iconName
        }
    }
    padding: height * 0.15
}
