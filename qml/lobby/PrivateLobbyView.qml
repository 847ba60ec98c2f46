// Placeholder until the private game screen is built.
import QtQuick

PlaceholderScreen {
    title: qsTr("Partie privée")
    onBackRequested: stackView.pop()
}
