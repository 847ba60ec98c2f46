import QtQuick
import QtQuick.Controls

ApplicationWindow {
    id: mainWindow
    width: 1024
    height: 768
    visible: true
    title: "Coinche"

    Label {
        anchors.centerIn: parent
        text: "Coinche"
    }
}
