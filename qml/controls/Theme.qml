// The look shared by every view: the colours that recur across screens, the
// display font, the design canvases that sizes are scaled from, and the type
// sizes, spacing steps, corner radii and transition durations that recur. A
// value used by one view only stays in that view.
pragma Singleton
import QtQuick

QtObject {
    // The display font, made the application default at start-up.
    readonly property string fontFamily: "Orbitron"

    // Colours, by role.
    readonly property color gold: "#FFD700"              // titles, borders, selection
    readonly property color night: "#0a0a2e"             // background of the sky
    readonly property color panel: "#2a2a2a"             // boxes, toasts, fields, dialogs
    readonly property color panelDeep: "#1a1a1a"         // inner panels, popups
    readonly property color tile: "#444444"              // avatar tiles
    readonly property color tileHovered: "#555555"       // avatar tile under the mouse
    readonly property color quietBorder: "#555555"       // unfocused fields, unselected rows
    readonly property color textMuted: "#aaaaaa"         // secondary text, disabled labels
    readonly property color textSoft: "#cccccc"          // subtitles
    readonly property color textDim: "#666666"           // headings of lists, inactive links
    readonly property color placeholder: "#888888"       // placeholders, disabled borders
    readonly property color disabledTop: "#666666"       // disabled button gradient
    readonly property color disabledBottom: "#444444"
    readonly property color error: "#ff6666"             // error lines, "Déconnecté"
    readonly property color online: "#00ff00"            // connected, success lines
    readonly property color offline: "#ff0000"           // disconnected dot
    readonly property color warning: "#ffa726"           // reopening the link
    readonly property color success: "#00cc00"           // confirming buttons, a sent form, a full clock
    readonly property color positive: "#4CAF50"          // ready, chosen, the first team, friends online
    readonly property color fieldFill: "#3a3a3a"         // input boxes, unchosen parts of a choice
    readonly property color disabledFill: "#333333"      // disabled buttons, empty gauges
    readonly property color iconPlate: "#1a1a1a"         // under icons drawn in their button's colour
    readonly property color link: "#00aaee"              // links and active pages
    readonly property color whiteClear: "#00ffffff"      // white at no opacity, for sheens
    readonly property color whiteFaint: "#40ffffff"      // white at a quarter, for sheens

    // Type scale, in design pixels of the view's canvas. Each role takes the
    // view's own ratio (see ratio() below) so that a binding such as
    // "font.pixelSize: Theme.body(view.minRatio)" follows the window.
    function caption(ratio: real): real { return 18 * ratio }   // footnotes, fine print
    function small(ratio: real): real { return 20 * ratio }     // hints, secondary lines
    function body(ratio: real): real { return 22 * ratio }      // running text, fields' labels
    function label(ratio: real): real { return 24 * ratio }     // buttons' and rows' words
    function lead(ratio: real): real { return 26 * ratio }      // prominent lines, form buttons
    function subtitle(ratio: real): real { return 28 * ratio }  // names, section words
    function title(ratio: real): real { return 30 * ratio }     // settings rows, popup titles
    function heading(ratio: real): real { return 36 * ratio }   // headings of a screen's parts
    function headline(ratio: real): real { return 42 * ratio }  // titles of a form or popup
    function display(ratio: real): real { return 48 * ratio }   // a code's digits, big marks
    function hero(ratio: real): real { return 56 * ratio }      // a screen's title
    function poster(ratio: real): real { return 72 * ratio }    // the game's name

    // Corner radii, in design pixels, scaled the same way.
    function cornerTight(ratio: real): real { return 8 * ratio }    // small chips, fields' insides
    function cornerSmall(ratio: real): real { return 10 * ratio }   // fields, small buttons
    function corner(ratio: real): real { return 12 * ratio }        // buttons, rows
    function cornerWide(ratio: real): real { return 15 * ratio }    // panels, popups
    function cornerLarge(ratio: real): real { return 20 * ratio }   // dialogs, large panels

    // Spacing steps, in design pixels: margins and the gaps of rows and
    // columns, scaled the same way.
    function spaceTight(ratio: real): real { return 10 * ratio }    // inside a row or a chip
    function spaceSnug(ratio: real): real { return 12 * ratio }     // between a label and its control
    function space(ratio: real): real { return 15 * ratio }         // between rows
    function spaceMedium(ratio: real): real { return 20 * ratio }   // margins of panels, between controls
    function spaceRoomy(ratio: real): real { return 25 * ratio }    // between groups
    function spaceLarge(ratio: real): real { return 30 * ratio }    // between a screen's parts
    function spaceWide(ratio: real): real { return 40 * ratio }     // a screen's outer margins

    // Durations of the interface's transitions, in milliseconds.
    readonly property int durationQuick: 100    // a press, a hover
    readonly property int durationBrief: 150    // a highlight
    readonly property int durationShort: 200    // a fade, a small move
    readonly property int durationMedium: 300   // a panel in or out
    readonly property int durationLong: 400     // a screen's part coming in

    // Design canvases: a view scales its design sizes by
    // min(width / canvas width, height / canvas height).
    readonly property size menuCanvas: Qt.size(1024, 768)      // window, menus
    readonly property size portraitCanvas: Qt.size(600, 1024)  // sign-in, settings
    readonly property size tableCanvas: Qt.size(1920, 1080)    // game table, lobbies

    function ratio(width: real, height: real, canvas: size): real {
        return Math.min(width / canvas.width, height / canvas.height)
    }
}
