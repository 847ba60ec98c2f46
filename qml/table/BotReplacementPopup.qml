// Tells the player that a bot took over their seat, and gives it back on
// request; it goes away when the server confirms.
import QtQuick
import QtQuick.Layouts

GlowDialog {
    id: popup

    property string message: qsTr("Un bot a pris le relais car vous semblez inactif.")

    readonly property real widthRatio: width / 1024
    readonly property real heightRatio: height / 768
    readonly property real r: Math.min(widthRatio, heightRatio)

    signal okClicked()

    backdropColor: "#CC000000"
    frameColor: "#FF8C00"
    unit: r
    dialogWidth: Math.min(width * 0.75, 500 * widthRatio)
    dialogHeight: Math.min(height * 0.5, 350 * heightRatio)

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: Theme.spaceRoomy(popup.r)
        spacing: Theme.spaceMedium(popup.r)

        Image {
            Layout.alignment: Qt.AlignHCenter
            Layout.preferredWidth: 60 * popup.r
            Layout.preferredHeight: 60 * popup.r
            source: "qrc:/resources/icons/robot.svg"
            sourceSize.width: width
            sourceSize.height: height

            SequentialAnimation on scale {
                running: popup.visible && AppState.active
                loops: Animation.Infinite
                NumberAnimation { to: 1.1; duration: 600 }
                NumberAnimation { to: 1.0; duration: 600 }
            }
        }

        Text {
            Layout.alignment: Qt.AlignHCenter
            text: qsTr("BOT ACTIVÉ")
            color: "#FF8C00"
            font.bold: true
            font.pixelSize: Math.max(1, 32 * popup.r)
            style: Text.Outline
            styleColor: "black"
        }

        Text {
            objectName: "botMessage"
            Layout.fillWidth: true
            Layout.fillHeight: true
            text: popup.message
            textFormat: Text.PlainText
            wrapMode: Text.WordWrap
            horizontalAlignment: Text.AlignHCenter
            color: "#cccccc"
            font.pixelSize: Math.max(1, Theme.body(popup.r))
        }

        ShinyButton {
            objectName: "rehumanizeButton"
            Layout.fillWidth: true
            Layout.preferredHeight: 100 * popup.heightRatio
            unit: popup.r
            textSize: 26 * popup.r
            text: qsTr("OK - Reprendre le contrôle")
            onClicked: popup.okClicked()
        }
    }
}
