// A small box at the top of the menus with accept and refuse buttons.
import QtQuick

Rectangle {
    id: toast

    property string text: ""
    readonly property real ratio: parent ? Math.min(parent.width / 1024, parent.height / 768) : 1

    signal acceptClicked()
    signal rejectClicked()

    function open() {
        visible = true
    }

    width: parent ? parent.width * 0.5 : 0
    height: 90 * ratio
    x: parent ? (parent.width - width) / 2 : 0
    y: 20 * ratio
    z: 1000
    visible: false
    radius: 12 * ratio
    color: "#2a2a2a"
    border.color: "#FFD700"

    Text {
        anchors.left: parent.left
        anchors.leftMargin: 20 * toast.ratio
        anchors.right: buttons.left
        anchors.verticalCenter: parent.verticalCenter
        text: toast.text
        textFormat: Text.PlainText
        color: "white"
        elide: Text.ElideRight
        font.pixelSize: 24 * toast.ratio
    }

    Row {
        id: buttons
        anchors.right: parent.right
        anchors.rightMargin: 15 * toast.ratio
        anchors.verticalCenter: parent.verticalCenter
        spacing: 10 * toast.ratio

        Repeater {
            model: [{ icon: "check", accept: true }, { icon: "cross-small", accept: false }]
            AppButton {
                id: choice
                required property var modelData
                width: 60 * toast.ratio
                height: width
                background: Rectangle {
                    radius: width / 2
                    color: choice.modelData.accept ? "#2e7d32" : "#c62828"
                }
                contentItem: Image {
                    source: "qrc:/resources/icons/" + choice.modelData.icon + ".svg"
                    fillMode: Image.PreserveAspectFit
                    sourceSize.width: width
                    sourceSize.height: height
                }
                onClicked: {
                    toast.visible = false
                    if (choice.modelData.accept)
                        toast.acceptClicked()
                    else
                        toast.rejectClicked()
                }
            }
        }
    }
}
