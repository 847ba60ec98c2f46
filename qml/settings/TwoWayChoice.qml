// A label over a two-part selector; the chosen part is gold.
import QtQuick

Column {
    id: choice

    property alias label: labelText.text
    property string firstText: ""
    property string secondText: ""
    // true: the first part is chosen.
    property bool firstChosen: true
    property real ratio: 1

    signal chosen(bool first)

    width: parent ? parent.width : 0
    spacing: Theme.spaceSnug(ratio)

    Text {
        id: labelText
        color: "white"
        font.pixelSize: Theme.title(choice.ratio)
    }

    Row {
        anchors.horizontalCenter: parent.horizontalCenter

        Repeater {
            model: [choice.firstText, choice.secondText]

            Rectangle {
                id: part
                required property string modelData
                required property int index
                readonly property bool selected: (index === 0) === choice.firstChosen

                objectName: "choice_" + index
                width: 240 * choice.ratio
                height: 60 * choice.ratio
                color: selected ? Theme.gold : Theme.fieldFill
                border.color: Theme.gold
                border.width: 1

                Text {
                    anchors.centerIn: parent
                    width: parent.width - 10 * choice.ratio
                    horizontalAlignment: Text.AlignHCenter
                    fontSizeMode: Text.HorizontalFit
                    minimumPixelSize: 8
                    text: part.modelData
                    color: part.selected ? "#2a2a2a" : Theme.textMuted
                    font.bold: part.selected
                    font.pixelSize: Theme.label(choice.ratio)
                }

                MouseArea {
                    anchors.fill: parent
                    cursorShape: Qt.PointingHandCursor
                    onClicked: choice.chosen(part.index === 0)
                }
            }
        }
    }
}
