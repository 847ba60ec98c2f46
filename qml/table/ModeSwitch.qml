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

    component Arrow: ModeArrow {
        property int targetMode: 0
        anchors.verticalCenter: parent.verticalCenter
        ratio: modeSwitch.unit
        usable: modeSwitch.mode !== targetMode
        onActivated: {
            modeSwitch.mode = targetMode
            woosh.play()
        }
    }

    Arrow {
        objectName: "modeLeft"
        targetMode: 0
        icon: "left-arrowMainMenu"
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
        icon: "right-arrowMainMenu"
    }
}
