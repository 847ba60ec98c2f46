// Placeholder for the friend-request toast: who asks, accept or refuse.
import QtQuick

MenuToast {
    id: toast

    property string pseudo: ""

    signal accepted(string pseudo)
    signal rejected(string pseudo)

    function show(fromPseudo: string, fromAvatar: string) {
        pseudo = fromPseudo
        open()
    }

    text: qsTr("Demande d'ami de %1").arg(pseudo)
    onAcceptClicked: accepted(pseudo)
    onRejectClicked: rejected(pseudo)
}
