// A LoginView that records what it reports.
import QtQuick
import "qrc:/qml"

LoginView {
    id: host

    property var successes: []

    onLoginSuccess: (playerName, accountType) => {
        successes = successes.concat([{ name: playerName, type: accountType }])
    }
}
