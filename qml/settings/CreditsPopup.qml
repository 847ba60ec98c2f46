// The credits: every library and asset family the application ships, as
// the credits file lists them (resources/credits.json, compiled in as
// CreditsData.js).
import QtQuick
import QtQuick.Controls
import "CreditsData.js" as CreditsData

ModalPopup {
    id: popup

    property real ratio: 1
    // Libraries first, then the asset families, in the file's order.
    readonly property var entries: {
        const credits = CreditsData.credits
        const list = []
        for (const library of credits.libraries || [])
            list.push({ name: library.name, lines: [library.use || ""], licence: library.licence,
                        links: [library.url, library.licenceUrl] })
        for (const asset of credits.assets || [])
            list.push({ name: asset.family, lines: [asset.source, asset.author], licence: asset.licence,
                        links: [asset.url] })
        return list
    }

    parent: Overlay.overlay
    anchors.centerIn: parent
    padding: 25 * ratio

    background: Rectangle {
        radius: Theme.cornerWide(popup.ratio)
        color: Theme.panel
        border.color: Theme.gold
        border.width: 2
    }

    // A child rather than the content item: ids inside stay deferrable.
    Item {
        anchors.fill: parent
        Text {
            id: title
            anchors.horizontalCenter: parent.horizontalCenter
            text: qsTr("Crédits")
            color: Theme.gold
            font.pixelSize: Theme.headline(popup.ratio)
            font.bold: true
        }

        Flickable {
            id: flickable
            objectName: "creditsScroll"
            anchors.top: title.bottom
            anchors.topMargin: Theme.spaceMedium(popup.ratio)
            anchors.bottom: closeButton.top
            anchors.bottomMargin: Theme.spaceMedium(popup.ratio)
            width: parent.width
            contentWidth: width
            contentHeight: column.height
            flickableDirection: Flickable.VerticalFlick
            boundsBehavior: Flickable.StopAtBounds
            clip: true
            ScrollBar.vertical: ScrollBar {}

            Column {
                id: column
                width: flickable.width - 20 * popup.ratio
                spacing: 28 * popup.ratio

                Repeater {
                    model: popup.entries

                    Column {
                        id: entry
                        required property var modelData
                        objectName: "credit_" + modelData.name
                        width: column.width
                        spacing: 6 * popup.ratio

                        Text {
                            width: parent.width
                            wrapMode: Text.WordWrap
                            text: entry.modelData.name
                            textFormat: Text.PlainText
                            color: "white"
                            font.pixelSize: Theme.title(popup.ratio)
                            font.bold: true
                        }

                        Repeater {
                            model: entry.modelData.lines.filter(line => line)
                            Text {
                                required property string modelData
                                width: entry.width
                                wrapMode: Text.WordWrap
                                text: modelData
                                textFormat: Text.PlainText
                                color: Theme.textSoft
                                font.pixelSize: Theme.label(popup.ratio)
                            }
                        }

                        Text {
                            objectName: "licenceLine"
                            width: parent.width
                            wrapMode: Text.WordWrap
                            text: qsTr("Licence : ") + entry.modelData.licence
                            textFormat: Text.PlainText
                            color: Theme.textSoft
                            font.pixelSize: Theme.label(popup.ratio)
                        }

                        Repeater {
                            model: entry.modelData.links.filter(link => link)
                            Text {
                                id: link
                                required property string modelData
                                width: entry.width
                                elide: Text.ElideRight
                                text: modelData
                                textFormat: Text.PlainText
                                color: Theme.link
                                font.underline: true
                                font.pixelSize: Theme.body(popup.ratio)

                                MouseArea {
                                    anchors.fill: parent
                                    cursorShape: Qt.PointingHandCursor
                                    onClicked: Qt.openUrlExternally(link.modelData)
                                }
                            }
                        }
                    }
                }
            }
        }

        SettingsButton {
            id: closeButton
            objectName: "creditsClose"
            anchors.horizontalCenter: parent.horizontalCenter
            anchors.bottom: parent.bottom
            width: 160 * popup.ratio
            height: 70 * popup.ratio
            ratio: popup.ratio
            text: qsTr("Fermer")
            fill: "#cc0000"
            textColor: "white"
            onClicked: popup.close()
        }
    }
}
