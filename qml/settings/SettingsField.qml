// A one-line input of the settings screen: dark box, gold border when
// focused; spaces are taken out as soon as they are typed.
import QtQuick

AppTextField {
    id: field

    property real ratio: 1

    height: 80 * ratio
    font.pixelSize: Theme.subtitle(ratio)
    selectByMouse: true
    background: Rectangle {
        radius: Theme.cornerTight(field.ratio)
        color: Theme.fieldFill
        border.color: field.activeFocus ? Theme.gold : Theme.quietBorder
        border.width: 2
    }
    onTextChanged: {
        if (/\s/.test(text)) {
            const cursor = Math.max(0, cursorPosition - (text.slice(0, cursorPosition).match(/\s/g) || []).length)
            text = text.replace(/\s/g, "")
            cursorPosition = Math.min(cursor, text.length)
        }
    }
}
