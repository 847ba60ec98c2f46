# Settings screen and the audio and display preferences.
coinche_view_area(settings
    FILES
        Settings.qml
    SINGLETONS
        AudioSettings.qml
        DisplaySettings.qml
)
