// "Choisir un avatar": shows the chosen avatar and opens the avatar grid.
import QtQuick
import QtQuick.Controls

AppButton {
    id: button

    property string selectedAvatar: "avataaars1.svg"
    property real ratio: 1.0
    property real heightRatio: 1.0
    property real widthRatio: 1.0
    readonly property alias popup: avatarPopup

    height: 100 * heightRatio
    onClicked: avatarPopup.open()

    background: Rectangle {
        radius: Theme.corner(button.ratio)
        color: Theme.tile
        border.color: Theme.gold
        border.width: 2
    }

    contentItem: Row {
        spacing: Theme.spaceMedium(button.ratio)
        leftPadding: 10 * button.ratio

        AvatarPicture {
            objectName: "chosenAvatar"
            anchors.verticalCenter: parent.verticalCenter
            width: 70 * button.ratio
            height: width
            avatar: button.selectedAvatar
            backgroundColor: Theme.panel
        }

        Text {
            anchors.verticalCenter: parent.verticalCenter
            text: qsTr("Choisir un avatar")
            color: "white"
            font.pixelSize: Theme.title(button.ratio)
            font.bold: true
        }
    }

    ModalPopup {
        id: avatarPopup
        objectName: "avatarPopup"
        parent: Overlay.overlay
        // Centred on whole pixels, so that the grid's texture is drawn
        // texel for pixel.
        x: Math.round(((parent ? parent.width : 700) - width) / 2)
        y: Math.round(((parent ? parent.height : 600) - height) / 2)
        width: Math.round(Math.min(parent ? parent.width : 700, 700 * button.widthRatio))
        height: Math.round(Math.min(parent ? parent.height : 600, 600 * button.heightRatio))
        background: PanelBackground {
            color: Theme.panelDeep
            border.color: Theme.gold
            border.width: 2
            radius: 10
        }

        AvatarSelector {
            anchors.fill: parent
            backgroundColor: Theme.panelDeep
            still: avatarPopup.opened
            selectedAvatar: button.selectedAvatar
            onAvatarSelected: avatarName => {
                button.selectedAvatar = avatarName
                avatarPopup.close()
            }
        }
    }
}
