// Chooses the trump of a bid: the four suits, tout atout and sans atout.
import QtQuick
import QtQuick.Controls

Popup {
    id: chooser

    // The bid whose button opened the chooser.
    property int bidValue: 0

    signal suitChosen(int bidValue, int suit)

    modal: true
    focus: true
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
    padding: 0

    background: Rectangle {
        color: Theme.panel
        radius: 10
        border.width: 2
        border.color: Theme.gold
    }

    contentItem: Item {
        Row {
            anchors.centerIn: parent
            spacing: chooser.width * 0.025

            Repeater {
                model: [
                    { suit: 3, icon: "qrc:/resources/icons/heart.svg", border: "#E60000" },
                    { suit: 4, icon: "qrc:/resources/icons/clover.svg", border: "#000000" },
                    { suit: 5, icon: "qrc:/resources/icons/diamond.svg", border: "#E60000" },
                    { suit: 6, icon: "qrc:/resources/icons/spade.svg", border: "#000000" },
                    { suit: 7, text: qsTr("TA") },
                    { suit: 8, text: qsTr("SA") }
                ]

                TableButton {
                    required property var modelData
                    readonly property bool isText: modelData.text !== undefined
                    objectName: "suitButton" + modelData.suit
                    width: chooser.width * 0.14
                    height: width
                    radius: 5
                    borderWidth: 3
                    baseColor: isText ? Theme.disabledFill : "#615E5E"
                    hoverColor: "#555555"
                    pressedColor: "#444444"
                    borderColor: isText ? Theme.gold : modelData.border
                    text: isText ? modelData.text : ""
                    textColor: Theme.gold
                    textSize: chooser.width * 0.057
                    iconSource: isText ? "" : modelData.icon
                    iconInset: Math.max(0, (1 - chooser.height * 0.35 / Math.max(1, width)) / 2)
                    onClicked: {
                        chooser.suitChosen(chooser.bidValue, modelData.suit)
                        chooser.close()
                    }
                }
            }
        }
    }
}
