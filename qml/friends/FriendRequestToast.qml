// "X vous demande en ami": accept or refuse from any menu screen.
import QtQuick

SlidingToast {
    id: toast

    property string fromPseudo: ""

    signal accepted(string pseudo)
    signal rejected(string pseudo)

    function showRequest(pseudo: string) {
        fromPseudo = pseudo
        slideIn()
    }

    // The window hands the requester's avatar along; the toast shows none.
    function show(pseudo: string, avatar: string) {
        showRequest(pseudo)
    }

    objectName: "friendRequestToast"
    widthFraction: 0.6
    autoHideInterval: 10000
    message: qsTr("%1 vous demande en ami").arg(fromPseudo)
    messageSize: 40 * minRatio
    onAcceptClicked: accepted(fromPseudo)
    onRefuseClicked: rejected(fromPseudo)
}
