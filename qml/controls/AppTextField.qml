// The text field of every form: a focus scope around a plain text input, so
// that mobile platforms keep their native editing behaviour.
import QtQuick

FocusScope {
    id: field

    property alias text: input.text
    readonly property alias displayText: input.displayText
    property alias color: input.color
    property alias font: input.font
    property alias echoMode: input.echoMode
    property alias maximumLength: input.maximumLength
    property alias inputMethodHints: input.inputMethodHints
    property alias validator: input.validator
    property alias horizontalAlignment: input.horizontalAlignment
    property alias selectByMouse: input.selectByMouse
    property alias wrapMode: input.wrapMode
    property alias readOnly: input.readOnly
    property alias cursorPosition: input.cursorPosition
    readonly property alias input: input

    property string placeholderText: ""
    property color placeholderTextColor: Theme.placeholder
    property int leftPadding: 12
    property int rightPadding: 12
    property int topPadding: 0
    property int bottomPadding: 0
    property Item background: null

    signal accepted()

    implicitWidth: 200
    implicitHeight: 40
    // Tab goes from field to field.
    activeFocusOnTab: true

    // The supplied background is taken in once and then follows the size.
    onBackgroundChanged: {
        if (!background)
            return
        background.parent = field
        background.z = -1
        background.x = 0
        background.y = 0
        background.width = width
        background.height = height
    }
    onWidthChanged: if (background) background.width = width
    onHeightChanged: if (background) background.height = height

    TextInput {
        id: input
        anchors.fill: parent
        anchors.leftMargin: field.leftPadding
        anchors.rightMargin: field.rightPadding
        anchors.topMargin: field.topPadding
        anchors.bottomMargin: field.bottomPadding
        focus: true
        color: "white"
        // Typed text is in the platform's own font, never the display one.
        font.family: typeof systemFontFamily === "string" ? systemFontFamily : Theme.fontFamily
        verticalAlignment: TextInput.AlignVCenter
        clip: true
        onAccepted: field.accepted()
        onActiveFocusChanged: {
            if (activeFocus && Qt.platform.os === "ios")
                AppState.showKeyboard()
        }
    }

    Text {
        id: placeholder
        x: field.leftPadding
        width: field.width - field.leftPadding - field.rightPadding
        anchors.verticalCenter: parent.verticalCenter
        text: field.placeholderText
        color: field.placeholderTextColor
        font: input.font
        elide: Text.ElideRight
        visible: field.placeholderText !== "" && input.displayText === ""
    }
}
