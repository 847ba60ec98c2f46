// Every piece of artwork of the resource tree, grouped by family, on the
// dark background the game mostly shows them on.
pragma ComponentBehavior: Bound
import QtQuick

Rectangle {
    id: sheet

    readonly property string root: "qrc:/resources/"
    readonly property var suits: ["coeur", "trefle", "carreau", "pique"]
    readonly property var ranks: ["7", "8", "9", "10", "valet", "dame", "roi", "as"]
    readonly property var icons: [
        "artist-palette", "back-square", "banner-design", "bolt", "bot", "bust-in-silhouette",
        "check", "clover", "confetti", "cross-small", "crown", "diamond",
        "drag-handle-vertical-1", "emoji-happy", "exit", "eye", "eye-slash", "fire", "friend",
        "heart", "home-fireplace", "increase-stats", "left-arrow-next", "left-arrowMainMenu",
        "lock", "loudly-crying-face", "pencil", "play-alt", "private", "question",
        "right-arrow-next", "right-arrowMainMenu", "robot", "saturn", "setting", "shield",
        "shield2", "spade", "speaker-high-volume", "star", "star-black", "stats", "support",
        "switchoff", "switchon", "target", "trophy", "video-game", "world-wide-signal"]
    readonly property var animations: [
        "Winking_Emoji", "sunglass_emoji", "Star_Strike_Emoji", "Raised_Eyebrow_Emoji",
        "Crying_emoji", "Rocket", "saucer.svg"]
    readonly property var pictures: [
        "cielEtoile.jpg", "galaxie_feutre_small.png", "galaxie_feutre.png", "Tapis poker3.jpg"]

    width: 1720
    height: column.implicitHeight + 40
    color: "#10122a"

    FontLoader {
        id: orbitron
        source: sheet.root + "fonts/Orbitron.ttf"
    }

    component Heading: Text {
        color: "#e8c46a"
        font.pixelSize: 22
        font.family: "Orbitron"
    }

    component Caption: Text {
        color: "#c8cce0"
        font.pixelSize: 11
        horizontalAlignment: Text.AlignHCenter
        elide: Text.ElideRight
    }

    Column {
        id: column
        x: 20
        y: 20
        width: sheet.width - 40
        spacing: 14

        Heading { text: "CARTES" }
        Flow {
            width: parent.width
            spacing: 8
            Repeater {
                model: sheet.suits.length * sheet.ranks.length + 1
                Image {
                    required property int index
                    readonly property bool isBack: index === sheet.suits.length * sheet.ranks.length
                    width: 92
                    height: 143
                    source: sheet.root + "cards/cards2/" + (isBack ? "back"
                            : sheet.suits[Math.floor(index / sheet.ranks.length)] + "_"
                              + sheet.ranks[index % sheet.ranks.length]) + ".svg"
                }
            }
        }

        Heading { text: "AVATARS" }
        Flow {
            width: parent.width
            spacing: 8
            Repeater {
                model: 30
                Image {
                    required property int index
                    width: 100
                    height: 100
                    source: sheet.root + "avatar/avataaars" + (index + 1) + ".svg"
                }
            }
        }

        Heading { text: "ICÔNES" }
        Flow {
            width: parent.width
            spacing: 6
            Repeater {
                model: sheet.icons
                Column {
                    required property string modelData
                    width: 82
                    spacing: 2
                    Image {
                        anchors.horizontalCenter: parent.horizontalCenter
                        width: 48
                        height: 48
                        source: sheet.root + "icons/" + parent.modelData + ".svg"
                    }
                    Caption {
                        width: parent.width
                        text: parent.modelData
                    }
                }
            }
        }
        Row {
            spacing: 10
            Repeater {
                // The suits at small size, on light and dark grounds.
                model: ["heart", "diamond", "clover", "spade"]
                Rectangle {
                    id: suitSample
                    required property string modelData
                    width: 56
                    height: 28
                    color: "#f4f4f4"
                    Row {
                        anchors.centerIn: parent
                        spacing: 4
                        Image { width: 20; height: 20; source: sheet.root + "icons/" + suitSample.modelData + ".svg" }
                        Image { width: 16; height: 16; source: sheet.root + "icons/" + suitSample.modelData + ".svg" }
                    }
                }
            }
        }

        Heading { text: "ANIMATIONS (PREMIÈRE IMAGE)" }
        Row {
            spacing: 16
            Repeater {
                model: sheet.animations
                Column {
                    required property string modelData
                    spacing: 2
                    readonly property string file: modelData.endsWith(".svg") ? modelData : modelData + ".gif"
                    // The first frame of each animation.
                    Image {
                        width: 128
                        height: 128
                        sourceSize: Qt.size(128, 128)
                        source: sheet.root + "animations/" + parent.file
                    }
                    Caption {
                        width: 128
                        text: parent.file
                    }
                }
            }
        }

        Heading { text: "IMAGES" }
        Row {
            spacing: 16
            Repeater {
                model: sheet.pictures
                Column {
                    required property string modelData
                    spacing: 2
                    Image {
                        width: 400
                        height: 225
                        fillMode: Image.PreserveAspectCrop
                        source: sheet.root + parent.modelData
                    }
                    Caption {
                        width: 400
                        text: parent.modelData
                    }
                }
            }
        }

        Text {
            color: "#ffffff"
            font.family: orbitron.name
            font.pixelSize: 34
            text: "COINCHE · Orbitron : Éé Àà Çç Œœ 0123456789 — " + orbitron.name
        }
    }
}
