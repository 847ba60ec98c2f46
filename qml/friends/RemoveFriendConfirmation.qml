// "Supprimer X de vos amis ?" over a dimmed screen; a click beside the panel
// is a no.
import QtQuick

Rectangle {
    id: overlay

    property string pseudo: ""
    property real ratio: 1

    signal confirmed(string pseudo)

    objectName: "removeConfirmation"
    anchors.fill: parent
    z: 500
    visible: false
    color: "#CC000000"

    // Escape is a no, as a click beside the panel; it opens on "Non".
    Shortcut {
        sequence: "Escape"
        enabled: overlay.visible
        onActivated: overlay.visible = false
    }
    onVisibleChanged: if (visible) noButton.forceActiveFocus()

    MouseArea {
        objectName: "dimArea"
        anchors.fill: parent
        onClicked: overlay.visible = false
    }

    Rectangle {
        objectName: "confirmPanel"
        anchors.centerIn: parent
        width: overlay.width * 0.55
        height: 180 * overlay.ratio
        radius: Theme.corner(overlay.ratio)
        color: Theme.panelDeep
        border.color: Theme.gold
        border.width: 2 * overlay.ratio

        // Clicks on the panel stay on it.
        MouseArea {
            anchors.fill: parent
        }

        Column {
            anchors.centerIn: parent
            width: parent.width - 30 * overlay.ratio
            spacing: Theme.spaceMedium(overlay.ratio)

            Text {
                objectName: "confirmText"
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
                text: qsTr("Supprimer %1 de vos amis ?").arg(overlay.pseudo)
                textFormat: Text.PlainText
                color: "white"
                font.pixelSize: Theme.subtitle(overlay.ratio)
                font.bold: true
            }

            Row {
                anchors.horizontalCenter: parent.horizontalCenter
                spacing: Theme.spaceLarge(overlay.ratio)

                FriendActionButton {
                    objectName: "confirmYes"
                    ratio: overlay.ratio
                    text: qsTr("Oui")
                    fill: "#cc0000"
                    onClicked: {
                        overlay.visible = false
                        overlay.confirmed(overlay.pseudo)
                    }
                }

                FriendActionButton {
                    id: noButton
                    objectName: "confirmNo"
                    ratio: overlay.ratio
                    text: qsTr("Non")
                    fill: Theme.fieldFill
                    borderColor: Theme.gold
                    textColor: Theme.gold
                    onClicked: overlay.visible = false
                }
            }
        }
    }
}
