// One screen of the sign-in flow: starry sky, an optional back button and a
// centred, scrollable form column.
import QtQuick
import QtQuick.Controls
import QtMultimedia

Item {
    id: page

    property real minRatio: 1.0
    property real widthRatio: 1.0
    property real heightRatio: 1.0
    property bool isPortrait: false
    property real formWidth: 400
    property bool showBack: true
    property real topMargin: 60 * minRatio
    property real spacing: 20 * minRatio
    default property alias content: form.data

    signal back()

    StarryBackground {
        minRatio: page.minRatio
    }

    Flickable {
        id: flick
        anchors.fill: parent
        contentWidth: width
        contentHeight: Math.max(height, form.height + page.topMargin + 40 * page.minRatio)
        boundsBehavior: Flickable.StopAtBounds
        clip: true
        ScrollBar.vertical: ScrollBar {}

        Column {
            id: form
            width: page.formWidth
            x: (flick.width - width) / 2
            y: page.topMargin
            spacing: page.spacing
        }
    }

    ScreenBackButton {
        objectName: "backButton"
        visible: page.showBack
        minRatio: page.minRatio
        onClicked: page.back()
    }
}
