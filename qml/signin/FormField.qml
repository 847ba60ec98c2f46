// A labelled input of the sign-in forms: grey label, dark field with a gold
// edge while focused, its own placeholder, and optionally a hidden password
// with an eye toggle or spaces taken out as they are typed.
import QtQuick

Column {
    id: formField

    property string label: ""
    property string placeholder: ""
    property real ratio: 1.0
    property real fieldHeight: 70 * ratio
    property real fontSize: 30 * ratio
    property bool password: false
    property bool stripSpaces: false
    property bool revealed: false
    property alias text: field.text
    property alias maximumLength: field.maximumLength
    property alias inputMethodHints: field.inputMethodHints
    property alias validator: field.validator
    property alias horizontalAlignment: field.horizontalAlignment
    readonly property alias field: field

    signal spaceRemoved()
    signal accepted()
    // The text changed (by the player or the screen): an error about the
    // old text is out of date. Comes before spaceRemoved.
    signal edited()

    spacing: 8 * ratio

    Text {
        visible: formField.label !== ""
        text: formField.label
        color: Theme.textMuted
        font.pixelSize: 32 * formField.ratio
    }

    AppTextField {
        id: field
        objectName: "input"
        width: formField.width
        height: formField.fieldHeight
        rightPadding: formField.password ? height : 12
        font.pixelSize: formField.fontSize
        font.family: typeof systemFontFamily === "string" ? systemFontFamily : Theme.fontFamily
        echoMode: formField.password && !formField.revealed ? TextInput.Password : TextInput.Normal
        selectByMouse: true
        onAccepted: formField.accepted()
        background: Rectangle {
            color: Theme.panel
            radius: Theme.cornerTight(formField.ratio)
            border.width: 2
            border.color: field.input.activeFocus ? Theme.gold : Theme.quietBorder
        }
        onTextChanged: {
            if (formField.stripSpaces && text.indexOf(" ") >= 0) {
                const position = field.cursorPosition
                const removedBefore = text.substring(0, position).split(" ").length - 1
                text = text.replace(/ /g, "")
                field.cursorPosition = Math.max(0, position - removedBefore)
                // The stripped text has come through here already (edited).
                formField.spaceRemoved()
                return
            }
            formField.edited()
        }

        Text {
            anchors.left: parent.left
            anchors.leftMargin: field.leftPadding
            anchors.right: parent.right
            anchors.rightMargin: field.rightPadding
            anchors.verticalCenter: parent.verticalCenter
            visible: field.displayText === ""
            text: formField.placeholder
            color: Theme.placeholder
            elide: Text.ElideRight
            horizontalAlignment: field.horizontalAlignment
            font.pixelSize: formField.fontSize
            font.family: field.font.family
        }

        Image {
            objectName: "eyeToggle"
            visible: formField.password
            anchors.right: parent.right
            anchors.rightMargin: parent.height * 0.2
            anchors.verticalCenter: parent.verticalCenter
            width: parent.height * 0.55
            height: width
            source: formField.revealed ? "qrc:/resources/icons/eye-slash.svg" : "qrc:/resources/icons/eye.svg"
            sourceSize.width: width
            sourceSize.height: height

            MouseArea {
                anchors.fill: parent
                anchors.margins: -8
                cursorShape: Qt.PointingHandCursor
                onClicked: formField.revealed = !formField.revealed
            }
        }
    }
}
