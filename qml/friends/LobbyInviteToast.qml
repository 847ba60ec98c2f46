// An invitation to a friend's private lobby: join it or let it go.
import QtQuick

SlidingToast {
    id: toast

    property string fromPseudo: ""
    property string lobbyCode: ""

    signal accepted(string lobbyCode)
    signal rejected()

    function showInvite(pseudo: string, code: string) {
        fromPseudo = pseudo
        lobbyCode = code
        slideIn()
    }

    // The window's name for showInvite.
    function show(pseudo: string, code: string) {
        showInvite(pseudo, code)
    }

    objectName: "lobbyInviteToast"
    widthFraction: 0.7
    autoHideInterval: 15000
    message: qsTr("%1 vous invite à rejoindre sa partie privée").arg(fromPseudo)
    messageSize: 0.022 * width
    onAcceptClicked: accepted(lobbyCode)
    onRefuseClicked: rejected()
}
