// A heading bar of the friends screen ("DEMANDES EN ATTENTE", "MES AMIS").
import QtQuick

Rectangle {
    id: bar

    property alias text: label.text
    property color textColor: Theme.gold
    property real ratio: 1

    width: parent ? parent.width : 0
    height: label.implicitHeight + 20 * ratio
    radius: Theme.cornerTight(ratio)
    color: Theme.panel

    // On a narrow window the heading shrinks to the bar's width.
    Text {
        id: label
        anchors.centerIn: parent
        width: bar.width - 30 * bar.ratio
        horizontalAlignment: Text.AlignHCenter
        color: bar.textColor
        font.pixelSize: 38 * bar.ratio
        font.bold: true
        fontSizeMode: Text.HorizontalFit
        minimumPixelSize: 10
    }
}
