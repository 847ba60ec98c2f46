// Placeholder for the lobby invitation toast: join or ignore.
import QtQuick

MenuToast {
    id: toast

    property string pseudo: ""
    property string lobbyCode: ""

    signal accepted(string lobbyCode)
    signal rejected()

    function show(fromPseudo: string, code: string) {
        pseudo = fromPseudo
        lobbyCode = code
        open()
    }

    text: qsTr("%1 vous invite dans son salon").arg(pseudo)
    onAcceptClicked: accepted(lobbyCode)
    onRejectClicked: rejected()
}
