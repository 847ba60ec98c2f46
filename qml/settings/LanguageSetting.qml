// The language of the texts: the system's, French or English. The choice is
// stored and applies at once; the languages are named in their own words.
import QtQuick
import Coinche.App

Column {
    id: setting

    property real ratio: 1

    width: parent ? parent.width : 0
    spacing: Theme.spaceSnug(ratio)

    Text {
        color: "white"
        font.pixelSize: Theme.title(setting.ratio)
        text: qsTr("Langue :")
    }

    Row {
        anchors.horizontalCenter: parent.horizontalCenter

        Repeater {
            model: [
                { code: "", name: qsTr("Système") },
                { code: "fr", name: "Français" },
                { code: "en", name: "English" }
            ]

            Rectangle {
                id: part
                required property var modelData
                readonly property bool selected: LanguageChoice.preference === modelData.code

                objectName: "language_" + (modelData.code === "" ? "system" : modelData.code)
                width: 160 * setting.ratio
                height: 60 * setting.ratio
                color: selected ? Theme.gold : Theme.fieldFill
                border.color: Theme.gold
                border.width: 1

                Text {
                    anchors.centerIn: parent
                    width: parent.width - 10 * setting.ratio
                    horizontalAlignment: Text.AlignHCenter
                    fontSizeMode: Text.HorizontalFit
                    minimumPixelSize: 8
                    text: part.modelData.name
                    color: part.selected ? "#2a2a2a" : Theme.textMuted
                    font.bold: part.selected
                    font.pixelSize: Theme.label(setting.ratio)
                }

                MouseArea {
                    anchors.fill: parent
                    cursorShape: Qt.PointingHandCursor
                    onClicked: LanguageChoice.choose(part.modelData.code)
                }
            }
        }
    }
}
