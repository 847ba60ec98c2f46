// Application-wide facts the views share: whether the application is in the
// foreground, and the virtual keyboard.
pragma Singleton
import QtQuick
import Coinche.App

QtObject {
    // Sounds and music play only while this is true.
    readonly property bool active: ApplicationActivity.active

    function hideKeyboard() {
        ApplicationActivity.hideKeyboard()
    }

    function showKeyboard() {
        ApplicationActivity.showKeyboard()
    }
}
