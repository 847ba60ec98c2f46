// A still stand-in for the game table, loaded by the idle tests over the
// loading screen.
import QtQuick

Rectangle {
    color: "darkgreen"
}
