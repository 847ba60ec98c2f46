// The server's answer to a contact message: a title, a text, an optional
// note and "OK". Only "OK" confirms; Escape or a press outside just close.
import QtQuick
import QtQuick.Controls

ModalPopup {
    id: popup

    property real ratio: 1
    property color borderColor: Theme.gold
    property string title: ""
    property color titleColor: Theme.gold
    property string message: ""
    property string note: ""

    signal confirmed()

    parent: Overlay.overlay
    anchors.centerIn: parent
    padding: 25 * ratio

    background: Rectangle {
        radius: Theme.cornerWide(popup.ratio)
        color: Theme.panel
        border.color: popup.borderColor
        border.width: 3
    }

    // A child rather than the content item: ids inside stay deferrable.
    Column {
        width: popup.availableWidth
        spacing: 18 * popup.ratio

        Text {
            objectName: "answerTitle"
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.WordWrap
            text: popup.title
            color: popup.titleColor
            font.pixelSize: 32 * popup.ratio
            font.bold: true
        }

        Text {
            objectName: "answerText"
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.WordWrap
            text: popup.message
            textFormat: Text.PlainText
            color: "white"
            font.pixelSize: Theme.body(popup.ratio)
        }

        Text {
            visible: popup.note !== ""
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.WordWrap
            text: popup.note
            textFormat: Text.PlainText
            color: Theme.textMuted
            font.pixelSize: Theme.caption(popup.ratio)
        }

        AppButton {
            id: okButton
            objectName: "answerOk"
            anchors.horizontalCenter: parent.horizontalCenter
            width: 160 * popup.ratio
            height: 60 * popup.ratio
            background: Rectangle {
                radius: Theme.cornerSmall(popup.ratio)
                color: okButton.down ? Theme.fieldFill : "#4a4a4a"
                border.color: popup.borderColor
                border.width: 2
            }
            contentItem: Text {
                text: qsTr("OK")
                color: "white"
                font.pixelSize: Theme.label(popup.ratio)
                font.bold: true
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
            }
            onClicked: {
                popup.close()
                popup.confirmed()
            }
        }
    }
}
