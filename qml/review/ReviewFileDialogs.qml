// The save and open dialogs of the review screens: JSON files, from the
// folder given (the documents folder).
import QtQuick
import QtQuick.Dialogs

Item {
    id: dialogs

    property string suggestedName: "partie.json"
    property url folder

    signal saveChosen(url file)
    signal openChosen(url file)

    function save() {
        if (String(folder) !== "")
            saveDialog.selectedFile = String(folder) + "/" + suggestedName
        saveDialog.open()
    }
    function open() {
        openDialog.open()
    }

    // The dialogs' own start folder unless one is given.
    Binding { target: saveDialog; property: "currentFolder"; value: dialogs.folder; when: String(dialogs.folder) !== "" }
    Binding { target: openDialog; property: "currentFolder"; value: dialogs.folder; when: String(dialogs.folder) !== "" }

    FileDialog {
        id: saveDialog
        objectName: "exportDialog"
        title: qsTr("Exporter la partie")
        fileMode: FileDialog.SaveFile
        defaultSuffix: "json"
        nameFilters: [qsTr("Parties enregistrées (*.json)")]
        onAccepted: dialogs.saveChosen(selectedFile)
    }

    FileDialog {
        id: openDialog
        objectName: "openDialog"
        title: qsTr("Ouvrir une partie")
        fileMode: FileDialog.OpenFile
        nameFilters: [qsTr("Parties enregistrées (*.json)")]
        onAccepted: dialogs.openChosen(selectedFile)
    }
}
