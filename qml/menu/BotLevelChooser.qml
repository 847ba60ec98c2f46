// The strength of the bots of a training game, chosen before it starts:
// "Débutant", "Confirmé" or "Expert". Public games keep the server's own.
import QtQuick

Row {
    id: chooser

    // "debutant", "confirme" or "expert".
    property string level: "expert"
    property real unit: 1

    signal chosen(string level)

    spacing: 10 * unit

    Text {
        anchors.verticalCenter: parent.verticalCenter
        text: qsTr("Bots de l'entraînement :")
        color: Theme.textSoft
        font.pixelSize: Math.max(1, 20 * chooser.unit)
    }

    Repeater {
        model: [
            { level: "debutant", text: qsTr("Débutant") },
            { level: "confirme", text: qsTr("Confirmé") },
            { level: "expert", text: qsTr("Expert") }
        ]

        Rectangle {
            id: choice
            required property var modelData
            readonly property bool selected: chooser.level === modelData.level
            objectName: "botLevel_" + modelData.level
            anchors.verticalCenter: parent.verticalCenter
            width: label.implicitWidth + 30 * chooser.unit
            height: 40 * chooser.unit
            radius: height / 2
            color: selected ? Theme.gold : (choiceMouse.containsMouse ? Theme.tileHovered : Theme.panel)
            border.width: 2 * chooser.unit
            border.color: selected ? Theme.gold : Theme.quietBorder

            Text {
                id: label
                anchors.centerIn: parent
                text: choice.modelData.text
                color: choice.selected ? Theme.night : Theme.textSoft
                font.bold: choice.selected
                font.pixelSize: Math.max(1, 18 * chooser.unit)
            }

            MouseArea {
                id: choiceMouse
                anchors.fill: parent
                hoverEnabled: true
                cursorShape: Qt.PointingHandCursor
                onClicked: chooser.chosen(choice.modelData.level)
            }
        }
    }
}
