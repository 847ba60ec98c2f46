// The floor a screen is measured against: a window of the client's size
// showing, in the same letterboxed band, only the decorations that the
// screen is meant to keep moving. `decorations` lists them by name:
// "stars", "suits", "bannerButton", "loading"; an empty list is a still
// window. "fill:<share>" adds, over them, one flat opaque rectangle covering
// that share of the window: about the cheapest way to put something on that
// many pixels, against which a screen drawing as much is judged.
import QtQuick
import QtQuick.Window

Window {
    id: window

    property var decorations: []
    readonly property real ratio: width / Math.max(1, height)
    readonly property real minRatio: Math.min(band.width / 1024, band.height / 768)

    function shows(name) {
        return decorations.indexOf(name) >= 0
    }

    readonly property real fillShare: {
        for (const decoration of decorations) {
            if (decoration.startsWith("fill:"))
                return Math.max(0, Math.min(1, Number(decoration.slice(5)) || 0))
        }
        return 0
    }

    visible: true
    color: "black"
    title: "idle floor"

    Item {
        id: band
        clip: true
        width: window.ratio >= 1 ? window.width : (window.ratio > 9 / 16 ? window.height * 9 / 16 : window.width)
        height: window.ratio >= 1 ? (window.ratio < 16 / 9 ? window.width / (16 / 9) : window.height) : window.height
        x: (window.width - width) / 2
        y: (window.height - height) / 2

        // Decorations that are not shown are not made at all.
        Loader {
            anchors.fill: parent
            active: window.shows("stars") || window.shows("loading")
            sourceComponent: FloorStars {
                color: window.shows("loading") ? "#0a0a1a" : "#0a0a2e"
                minRatio: window.minRatio
            }
        }

        Loader {
            anchors.fill: parent
            active: window.shows("suits")
            sourceComponent: FloorSuits {
                minRatio: window.minRatio
            }
        }

        Loader {
            anchors.fill: parent
            active: window.shows("loading")
            sourceComponent: FloorLoading {
                minRatio: window.minRatio
            }
        }

        // Where the avatar popup holds it: centred under the popup's grid.
        Loader {
            active: window.shows("bannerButton")
            width: 260 * window.minRatio * 0.6
            height: 100 * window.minRatio * 0.6
            x: (band.width - width) / 2
            y: band.height / 2 + 300 * window.minRatio - height / 2
            sourceComponent: FloorBannerButton {}
        }
    }

    // The window's full width, centred: a share of the window's pixels.
    Rectangle {
        visible: window.fillShare > 0
        width: window.width
        height: Math.min(window.height, window.fillShare * window.height)
        anchors.centerIn: parent
        color: "#404040"
    }
}
