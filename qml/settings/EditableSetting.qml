// An account setting the player may change: its label, the field beside a
// "Modifier" button, and the error and success lines under them. The parts
// are named after the setting ("pseudoField", "pseudoButton"...).
import QtQuick

Column {
    id: setting

    property string name: ""
    property real ratio: 1
    property alias label: labelText.text
    property alias text: field.text
    property alias maximumLength: field.maximumLength
    property alias inputMethodHints: field.inputMethodHints
    property alias errorText: errorLine.text
    property alias successText: successLine.text
    readonly property alias field: field

    // Enter in the field or a click on the button.
    signal submitted()

    width: parent ? parent.width : 0
    // The same gaps as between the panel's other lines.
    spacing: Theme.spaceMedium(ratio)

    Text {
        id: labelText
        color: Theme.textSoft
        font.pixelSize: Theme.title(setting.ratio)
    }

    Row {
        width: parent.width
        spacing: Theme.space(setting.ratio)

        SettingsField {
            id: field
            objectName: setting.name + "Field"
            ratio: setting.ratio
            width: parent.width - button.width - parent.spacing
            onAccepted: setting.submitted()
            onTextChanged: errorLine.text = ""
        }

        SettingsButton {
            id: button
            objectName: setting.name + "Button"
            ratio: setting.ratio
            width: 160 * setting.ratio
            height: 80 * setting.ratio
            text: qsTr("Modifier")
            onClicked: setting.submitted()
        }
    }

    MessageLine {
        id: errorLine
        objectName: setting.name + "Error"
        ratio: setting.ratio
        color: Theme.error
    }

    MessageLine {
        id: successLine
        objectName: setting.name + "Success"
        ratio: setting.ratio
        color: "#66ff66"
    }
}
