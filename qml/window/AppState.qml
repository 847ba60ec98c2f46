// Application-wide facts the views share: whether the application is in the
// foreground, and the virtual keyboard. The application and input method
// objects are reached by member name: their declared types lack these.
pragma Singleton
import QtQuick

QtObject {
    readonly property string stateMember: "state"

    // Sounds and music play only while this is true.
    readonly property bool active: Qt.application[stateMember] === Qt.ApplicationActive

    function callInputMethod(name: string) {
        Qt.inputMethod[name]()
    }

    function hideKeyboard() {
        callInputMethod("hide")
    }

    function showKeyboard() {
        callInputMethod("show")
    }
}
