// A modal popup of the menus. It takes the keyboard focus while open, so that
// Escape closes it and no key reaches the screen behind it (a button there
// that kept the focus would otherwise still take Space and Enter).
import QtQuick
import QtQuick.Controls

Popup {
    modal: true
    focus: true
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
}
