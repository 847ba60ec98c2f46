// A result line under a setting: shown only while it has a text.
import QtQuick

Text {
    property real ratio: 1

    width: parent ? parent.width : 0
    visible: text !== ""
    wrapMode: Text.WordWrap
    textFormat: Text.PlainText
    font.pixelSize: Theme.label(ratio)
}
