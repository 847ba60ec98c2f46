// A square corner button of the main menu: gradient, gold border, icon.
import QtQuick

AppButton {
    id: button

    property string iconName: ""
    property real ratio: 1.0

    width: 120 * ratio
    height: 120 * ratio
    opacity: enabled ? 1 : 0.4

    background: Rectangle {
        radius: Theme.cornerLarge(button.ratio)
        border.color: button.enabled ? Theme.gold : Theme.placeholder
        border.width: 3 * button.ratio
        gradient: Gradient {
            GradientStop { position: 0.0; color: button.enabled ? (button.down ? "#1565C0" : "#2196F3") : Theme.disabledTop }
            GradientStop { position: 1.0; color: button.enabled ? (button.down ? "#0D3C78" : "#1565C0") : Theme.disabledBottom }
        }
    }

    contentItem: Image {
        source: "qrc:/resources/icons/" + button.iconName + ".svg"
        fillMode: Image.PreserveAspectFit
        sourceSize.width: width
        sourceSize.height: height
    }
}
