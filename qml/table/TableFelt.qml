// The table: galaxy felt cut to a rounded shape, an orange rim and three
// thin cyan lines. It holds the trick and the auction's panels.
import QtQuick

Item {
    id: table

    readonly property real cornerRadius: width / 5
    readonly property real edge: 0.01 * height
    readonly property alias masked: felt.masked

    // Drawn once into a texture of its own: each frame then draws one
    // quad, where the mask would run its shader over the whole felt again.
    Item {
        anchors.fill: parent
        layer.enabled: GraphicsInfo.api !== GraphicsInfo.Software
        layer.smooth: true

        Rectangle {
            anchors.fill: parent
            radius: table.cornerRadius
            color: "#1a3d0f"
        }

        RoundedPicture {
            id: felt
            anchors.fill: parent
            source: "qrc:/resources/galaxie_feutre_small.png"
            radius: table.cornerRadius
            decodedAtSize: false
        }
    }

    // The rim: a band whose outer edge lies just outside the felt.
    Rectangle {
        anchors.fill: parent
        anchors.margins: -table.edge
        radius: table.cornerRadius + table.edge
        color: "transparent"
        border.width: 0.06 * table.height
        border.color: "#E08A2D"
    }

    component RimLine: Rectangle {
        property real inset: 0
        property real radiusFactor: 1
        anchors.fill: parent
        anchors.margins: -table.edge + inset
        radius: (table.cornerRadius + table.edge) * radiusFactor
        color: "transparent"
        border.width: Math.max(1, 0.0025 * table.height)
        border.color: "#7AEBE7"
    }

    RimLine {}
    RimLine { inset: 0.0185 * table.height; radiusFactor: 0.95 }
    RimLine { inset: 0.047 * table.height; radiusFactor: 0.88 }
}
