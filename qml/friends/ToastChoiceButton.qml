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
    contentItem: Image {
        source: "qrc:/resources/icons/" + button.iconName + ".svg"
        fillMode: Image.PreserveAspectFit
        sourceSize.width: width
        sourceSize.height: height
    }
    padding: height * 0.15
}
