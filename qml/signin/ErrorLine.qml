// A red message line that takes no room while empty.
import QtQuick

Text {
    property real ratio: 1.0

    visible: text !== ""
    // Server texts are shown as sent, never read as markup.
    textFormat: Text.PlainText
    color: Theme.error
    font.pixelSize: 24 * ratio
    wrapMode: Text.WordWrap
    horizontalAlignment: Text.AlignHCenter
}
