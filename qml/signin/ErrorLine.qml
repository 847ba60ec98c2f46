// A red message line. It keeps one line's room while empty, so that a
// message does not push the buttons under it away as it comes and goes.
import QtQuick

Text {
    property real ratio: 1.0

    // Server texts are shown as sent, never read as markup.
    textFormat: Text.PlainText
    color: Theme.error
    font.pixelSize: Theme.label(ratio)
    wrapMode: Text.WordWrap
    horizontalAlignment: Text.AlignHCenter
}
