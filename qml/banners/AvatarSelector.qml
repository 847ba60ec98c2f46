// The avatar grid, and for registered players the banner chooser. It only
// shows the choices and reports them; the host decides what they do.
import QtQuick
import QtQuick.Controls

Item {
    id: selector

    property string selectedAvatar: "avataaars1.svg"
    property string selectedBanner: ""
    property int gamesWon: 0
    property int capotAnnoncesRealises: 0
    property int coincheSuccess: 0
    property int annoncesCoincheesgagnees: 0
    property int surcoincheSuccess: 0
    property int beloteGamesWon: 0
    property bool showBannerButton: false
    property bool bannerListOpen: false
    // Room the host leaves under the selector for the banner button, and the
    // host's padding around it: the banner list dims both too, so that no
    // strip of the host stays bright beside it.
    property real bannerButtonSpace: 0
    property real bannerListOutset: 0
    // The colour the host draws under the selector. When it is opaque, the
    // grid's texture holds it behind the cells and is drawn without
    // blending: the renderer then neither reads what lies under the grid nor
    // draws it (the popup's box, the dim, the screen behind).
    property color backgroundColor: "transparent"
    // The host holds the selector still on whole pixels (its popup fully
    // open): the grid's texture is then sampled texel for pixel, the same
    // picture at a quarter of the texel reads of smoothing.
    property bool still: false

    readonly property real minRatio: Math.min(width / 800, height / 600)

    signal avatarSelected(string avatarName)
    signal bannerSelected(string bannerId)

    function counterValue(name: string): int {
        switch (name) {
        case "gamesWon": return gamesWon
        case "capotAnnoncesRealises": return capotAnnoncesRealises
        case "coincheSuccess": return coincheSuccess
        case "annoncesCoincheesgagnees": return annoncesCoincheesgagnees
        case "surcoincheSuccess": return surcoincheSuccess
        case "beloteGamesWon": return beloteGamesWon
        }
        return 0
    }

    // The list closes whenever the selector is hidden (its popup closed).
    onVisibleChanged: if (!visible) bannerListOpen = false

    // The grid, drawn into a texture redrawn only when it changes: the sky
    // behind the popup repaints the window every frame, and drawing the
    // thirty pictures and their frames again each time costs more than the
    // sky.
    Item {
        id: gridFrame
        objectName: "avatarGridFrame"
        // Drawn opaque by a shader, which the software renderer does not run.
        readonly property bool opaque: selector.backgroundColor.a >= 1 && GraphicsInfo.api !== GraphicsInfo.Software
        width: selector.width
        height: selector.height - (selector.showBannerButton ? 26 : 0)
        clip: true
        layer.enabled: GraphicsInfo.api !== GraphicsInfo.Software
        layer.effect: opaque ? opaqueDrawing : null
        layer.smooth: !selector.still

        Rectangle {
            anchors.fill: parent
            color: selector.backgroundColor
            visible: gridFrame.opaque
        }

        GridView {
            id: grid
            objectName: "avatarGrid"
            readonly property int spacing: 20
            // One spacing wider than the selector, so that three cells and the
            // two gaps between them fill its width exactly.
            x: 0
            y: 0
            width: selector.width + spacing
            height: gridFrame.height
            clip: true
            cellWidth: width / 3
            cellHeight: cellWidth
            boundsBehavior: Flickable.StopAtBounds
            model: 30

            delegate: Item {
                id: cell
                required property int index
                readonly property string avatarName: "avataaars" + (index + 1) + ".svg"
                readonly property bool chosen: avatarName === selector.selectedAvatar
                objectName: "avatarCell_" + avatarName
                width: grid.cellWidth
                height: grid.cellHeight

                Rectangle {
                    width: grid.cellWidth - grid.spacing
                    height: width
                    radius: 12
                    color: cell.chosen ? Theme.gold : Theme.panel
                    border.color: cell.chosen ? "white" : "#777777"
                    border.width: cell.chosen ? 4 : 2
                    Behavior on color { ColorAnimation { duration: Theme.durationShort } }

                    Image {
                        anchors.fill: parent
                        anchors.margins: 8
                        source: "qrc:/resources/avatar/" + cell.avatarName
                        asynchronous: true
                        fillMode: Image.PreserveAspectFit
                        sourceSize.width: width
                        sourceSize.height: height
                    }

                    MouseArea {
                        anchors.fill: parent
                        cursorShape: Qt.PointingHandCursor
                        onClicked: {
                            selector.selectedAvatar = cell.avatarName
                            selector.avatarSelected(cell.avatarName)
                        }
                    }
                }
            }
        }
    }

    // The grid's texture as it is, without blending (the default shader
    // samples the texture named source).
    Component {
        id: opaqueDrawing
        ShaderEffect {
            blending: false
        }
    }

    AppButton {
        id: bannerButton
        objectName: "bannerButton"
        visible: selector.showBannerButton && !selector.bannerListOpen
        width: 260 * selector.minRatio
        height: 100 * selector.minRatio
        anchors.horizontalCenter: parent.horizontalCenter
        y: selector.height + selector.height * 0.13 - height
        onClicked: selector.bannerListOpen = true

        background: Rectangle {
            radius: 16 * selector.minRatio
            border.color: "#AA7700"
            border.width: 2
            gradient: Gradient {
                GradientStop { position: 0.0; color: bannerButton.down ? "#CC9900" : "#FFE066" }
                GradientStop { position: 1.0; color: bannerButton.down ? "#8B6000" : "#CC9900" }
            }
        }

        Item {
            anchors.fill: parent
            clip: true

            Rectangle {
                id: sheen
                width: parent.width * 0.25
                height: parent.height * 2
                y: -parent.height / 2
                x: -width * 2
                rotation: 25
                gradient: Gradient {
                    orientation: Gradient.Horizontal
                    GradientStop { position: 0.0; color: Theme.whiteClear }
                    GradientStop { position: 0.5; color: "#aaffffff" }
                    GradientStop { position: 1.0; color: Theme.whiteClear }
                }
            }
        }

        // The gold flag on its plate, and a word saying what the button opens.
        contentItem: Row {
            spacing: Theme.spaceSnug(selector.minRatio)

            IconBadge {
                anchors.verticalCenter: parent.verticalCenter
                height: parent.height
                width: height
                iconName: "banner-design"
            }

            Text {
                objectName: "bannerButtonLabel"
                anchors.verticalCenter: parent.verticalCenter
                // Beside the square plate.
                width: bannerButton.availableWidth - parent.height - parent.spacing
                height: parent.height
                verticalAlignment: Text.AlignVCenter
                text: qsTr("Bannières")
                color: "#3a2600"
                font.bold: true
                font.pixelSize: Theme.title(selector.minRatio)
                // The word stays inside the button at every size.
                fontSizeMode: Text.Fit
                minimumPixelSize: 8
            }
        }
        padding: 14 * selector.minRatio

        Text {
            id: sparkle
            text: "✦"
            color: "white"
            font.pixelSize: 34 * selector.minRatio
            x: bannerButton.width - width * 0.6
            y: -height * 0.4
            opacity: 0
            scale: 0.3
        }

        SequentialAnimation {
            running: bannerButton.visible && AppState.active
            loops: Animation.Infinite
            PauseAnimation { duration: 3680 }
            ParallelAnimation {
                NumberAnimation {
                    target: sheen; property: "x"
                    from: -sheen.width * 2; to: bannerButton.width + sheen.width
                    duration: 520; easing.type: Easing.InOutQuad
                }
                SequentialAnimation {
                    PauseAnimation { duration: 380 }
                    NumberAnimation { target: sparkle; property: "opacity"; from: 0; to: 1; duration: 140 }
                }
            }
            PropertyAction { target: sheen; property: "x"; value: -sheen.width * 2 }
            NumberAnimation { target: sparkle; property: "scale"; from: 0.3; to: 1; duration: 200; easing.type: Easing.OutBack }
            PauseAnimation { duration: 80 }
            ParallelAnimation {
                NumberAnimation { target: sparkle; property: "opacity"; to: 0; duration: 400 }
                NumberAnimation { target: sparkle; property: "scale"; to: 1.5; duration: 400 }
            }
            PropertyAction { target: sparkle; property: "scale"; value: 0.3 }
        }
    }

    Rectangle {
        id: bannerOverlay
        objectName: "bannerList"
        anchors.fill: parent
        anchors.margins: -selector.bannerListOutset
        anchors.bottomMargin: -(selector.bannerListOutset + selector.bannerButtonSpace)
        radius: selector.bannerListOutset
        color: "#CC000000"
        visible: selector.bannerListOpen

        MouseArea {
            anchors.fill: parent
        }

        // Its opaque inside hides the grid and the dims under it without
        // drawing them.
        PanelBackground {
            id: bannerListPanel
            anchors.fill: parent
            anchors.leftMargin: parent.width * 0.1
            anchors.rightMargin: parent.width * 0.1
            anchors.topMargin: parent.height * 0.1
            anchors.bottomMargin: parent.height * 0.1
            color: "#1e1e1e"
            border.color: Theme.gold
            radius: 10
        }

        // The title and the list in one texture, redrawn only when the list
        // changes or scrolls.
        Item {
            anchors.fill: bannerListPanel
            layer.enabled: GraphicsInfo.api !== GraphicsInfo.Software

            Text {
                id: listTitle
                anchors.top: parent.top
                anchors.topMargin: 10
                anchors.horizontalCenter: parent.horizontalCenter
                // Smaller on a narrow panel rather than cut.
                width: parent.width - 20
                horizontalAlignment: Text.AlignHCenter
                fontSizeMode: Text.HorizontalFit
                minimumPixelSize: 8
                text: qsTr("Choisir une bannière")
                font.family: Theme.fontFamily
                font.pixelSize: 20
                font.bold: true
                color: Theme.gold
            }

            Flickable {
                id: bannerFlick
                anchors.top: listTitle.bottom
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.bottom: parent.bottom
                anchors.margins: 10
                clip: true
                contentHeight: bannerColumn.height
                boundsBehavior: Flickable.StopAtBounds
                ScrollBar.vertical: ScrollBar {}

                Column {
                    id: bannerColumn
                    width: bannerFlick.width
                    spacing: 6

                    Rectangle {
                        objectName: "noBannerRow"
                        readonly property bool chosen: selector.selectedBanner === ""
                        width: parent.width
                        height: 50
                        radius: 8
                        color: chosen ? "#2a3a2a" : Theme.panel
                        border.color: chosen ? Theme.gold : Theme.quietBorder

                        Text {
                            anchors.centerIn: parent
                            text: qsTr("Aucune bannière")
                            font.italic: true
                            font.pixelSize: 20
                            color: parent.chosen ? Theme.gold : Theme.placeholder
                        }

                        MouseArea {
                            anchors.fill: parent
                            onClicked: {
                                selector.selectedBanner = ""
                                selector.bannerSelected("")
                            }
                        }
                    }

                    Repeater {
                        model: BannerCatalogue.achievements

                        Column {
                            id: category
                            required property var modelData
                            width: bannerColumn.width
                            spacing: 4

                            Text {
                                width: category.width
                                fontSizeMode: Text.HorizontalFit
                                minimumPixelSize: 8
                                text: category.modelData.heading.toUpperCase()
                                font.family: Theme.fontFamily
                                font.pixelSize: 20
                                font.bold: true
                                color: Theme.textDim
                                topPadding: 8
                            }

                            Repeater {
                                model: BannerCatalogue.tiers

                                Rectangle {
                                    id: tierRow
                                    required property string modelData
                                    readonly property var definition:
                                        BannerCatalogue.entry(category.modelData.id, modelData)
                                    readonly property bool unlocked:
                                        selector.counterValue(category.modelData.counter) >= definition.threshold
                                    readonly property bool chosen: selector.selectedBanner === definition.id
                                    objectName: "bannerRow_" + definition.id
                                    width: category.width
                                    height: 66
                                    radius: 8
                                    color: chosen ? "#1a2a1a" : "transparent"
                                    border.color: chosen ? Theme.gold : "transparent"

                                    CatalogueBanner {
                                        anchors.centerIn: parent
                                        width: parent.width * 0.8
                                        height: width * 50 / 360
                                        bannerId: tierRow.definition.id
                                        opacity: tierRow.unlocked ? 1 : 0.3
                                    }

                                    Image {
                                        objectName: "lock"
                                        visible: !tierRow.unlocked
                                        source: "qrc:/resources/icons/lock.svg"
                                        anchors.right: parent.right
                                        anchors.rightMargin: 6
                                        anchors.verticalCenter: parent.verticalCenter
                                        width: 28
                                        height: 28
                                        sourceSize.width: width
                                        sourceSize.height: height
                                    }

                                    MouseArea {
                                        anchors.fill: parent
                                        enabled: tierRow.unlocked
                                        onClicked: {
                                            selector.selectedBanner = tierRow.definition.id
                                            selector.bannerSelected(tierRow.definition.id)
                                        }
                                    }
                                }
                            }
                        }
                    }
                }
            }
        }
    }
}
