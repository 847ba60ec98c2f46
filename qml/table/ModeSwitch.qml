// Switches between the coinche and belote figures: two arrows around the
// mode's name, the arrow that leads nowhere dimmed.
import QtQuick

Row {
    id: modeSwitch

    property int mode: 0
    property real unit: 1
    property real labelSize: 32 * unit
    property real labelWidth: 200 * unit
    property real labelHeight: 44 * unit

    spacing: 10 * unit

    EffectClip {
        id: woosh
        source: "qrc:/resources/sons/woosh.wav"
    }

    component Arrow: Image {
        id: arrow
        property int targetMode: 0
        anchors.verticalCenter: parent.verticalCenter
        width: 40 * modeSwitch.unit
        height: width
        sourceSize.width: width
        sourceSize.height: height
        opacity: modeSwitch.mode === targetMode ? 0.3 : 1

        MouseArea {
            anchors.fill: parent
            anchors.margins: -15 * modeSwitch.unit
            cursorShape: Qt.PointingHandCursor
            onClicked: {
                if (modeSwitch.mode === arrow.targetMode)
                    return
                modeSwitch.mode = arrow.targetMode
                woosh.play()
            }
        }
    }

    Arrow {
        objectName: "modeLeft"
        targetMode: 0
        source: "qrc:/resources/icons/left-arrowMainMenu.svg"
    }

    Item {
        width: modeSwitch.labelWidth
        height: modeSwitch.labelHeight
        anchors.verticalCenter: parent.verticalCenter

        Text {
            anchors.centerIn: parent
            text: modeSwitch.mode === 0 ? qsTr("Coinche") : qsTr("Belote")
            color: Theme.gold
            font.bold: true
            font.pixelSize: Math.max(1, modeSwitch.labelSize)
            style: Text.Outline
            styleColor: "black"
        }
    }

    Arrow {
        objectName: "modeRight"
        targetMode: 1
        source: "qrc:/resources/icons/right-arrowMainMenu.svg"
    }
}
