// The thin line between the rows of the account panel.
import QtQuick

Rectangle {
    width: parent ? parent.width : 0
    height: 1
    color: Theme.quietBorder
}
