// The rules of the two game modes, one at a time, chosen with the arrows
// under the title. Opens on Coinche whatever mode the main menu shows.
import QtQuick
import QtQuick.Controls

Item {
    id: screen

    property int selectedMode: 0
    readonly property real widthRatio: width / 1024
    readonly property real heightRatio: height / 768
    readonly property real minRatio: Math.min(widthRatio, heightRatio)
    readonly property var blocks: selectedMode === 0 ? texts.coinche : texts.belote
    readonly property alias scrollView: scrollView

    signal backToMenu()

    function changeMode(step: int) {
        const next = selectedMode + step
        if (next < 0 || next > 1)
            return
        selectedMode = next
        if (AudioSettings.effectsEnabled && AppState.active)
            woosh.play()
    }

    RulesTexts {
        id: texts
    }

    ShortSound {
        id: woosh
        soundSource: "qrc:/resources/sons/woosh.wav"
    }

    StarryBackground {
        id: sky
        minRatio: screen.minRatio
    }

    ScrollView {
        id: scrollView
        objectName: "rulesScroll"
        // Drawn into a texture redrawn only when something in it changes
        // or it scrolls: the stars behind repaint the window every frame,
        // and shading every glyph again each time costs more than the sky.
        // Whole-pixel margins keep the texture sharp.
        anchors.fill: parent
        // Clear of the back button (40 + 100 from the corner): beside it
        // when the screen is wide, below it when it is upright, so that no
        // line scrolls under it.
        anchors.leftMargin: Math.round((screen.width > screen.height ? 160 : 80) * screen.minRatio)
        anchors.rightMargin: Math.round((screen.width > screen.height ? 160 : 80) * screen.minRatio)
        anchors.topMargin: Math.round((screen.width > screen.height ? 40 : 150) * screen.minRatio)
        anchors.bottomMargin: Math.round(40 * screen.minRatio)
        layer.enabled: GraphicsInfo.api !== GraphicsInfo.Software
        // One texel per pixel while the screen stands still, smoothed while
        // it slides.
        layer.smooth: !sky.screenStill
        contentWidth: availableWidth
        ScrollBar.vertical.policy: ScrollBar.AlwaysOn
        ScrollBar.horizontal.policy: ScrollBar.AlwaysOff

        Column {
            id: column
            width: scrollView.availableWidth
            spacing: 25 * screen.minRatio

            Text {
                anchors.horizontalCenter: parent.horizontalCenter
                text: qsTr("RÈGLES")
                color: Theme.gold
                font.pixelSize: 56 * screen.minRatio
                font.bold: true
            }

            Row {
                id: selector
                anchors.horizontalCenter: parent.horizontalCenter
                spacing: 10 * screen.minRatio

                ModeArrow {
                    objectName: "leftArrow"
                    anchors.verticalCenter: parent.verticalCenter
                    ratio: screen.minRatio
                    icon: "left-arrowMainMenu"
                    usable: screen.selectedMode > 0
                    onActivated: screen.changeMode(-1)
                }

                Item {
                    width: 180 * screen.minRatio
                    height: 44 * screen.minRatio

                    Text {
                        objectName: "modeName"
                        anchors.centerIn: parent
                        text: screen.selectedMode === 0 ? qsTr("Coinche") : qsTr("Belote")
                        color: Theme.gold
                        style: Text.Outline
                        styleColor: "black"
                        font.pixelSize: 36 * screen.minRatio
                        font.bold: true
                    }
                }

                ModeArrow {
                    objectName: "rightArrow"
                    anchors.verticalCenter: parent.verticalCenter
                    ratio: screen.minRatio
                    icon: "right-arrowMainMenu"
                    usable: screen.selectedMode < 1
                    onActivated: screen.changeMode(1)
                }
            }

            Repeater {
                model: screen.blocks

                Text {
                    required property var modelData
                    required property int index
                    readonly property string kind: modelData.k

                    objectName: "rulesLine_" + index
                    width: column.width
                    text: modelData.t
                    textFormat: Text.PlainText
                    wrapMode: Text.WordWrap
                    topPadding: kind === "h" ? 15 * screen.minRatio : 0
                    color: kind === "h" || kind === "s" || kind === "imp" ? Theme.gold : "white"
                    font.bold: kind === "h" || kind === "s"
                    font.pixelSize: (kind === "h" ? 40 : kind === "s" ? 32 : 28) * screen.minRatio
                    lineHeight: kind === "li" ? 1.3 : 1.0
                }
            }
        }
    }

    ScreenBackButton {
        objectName: "backButton"
        minRatio: screen.minRatio
        onClicked: screen.backToMenu()
    }
}
