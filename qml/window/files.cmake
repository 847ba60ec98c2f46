# The root window (qrc:/qml/MainMenu.qml), its splash, loading and version
# screens, and the application state it follows.
coinche_view_area(window
    FILES
        MainMenu.qml
        SplashScreen.qml
        WindowScreens.qml
        WindowToasts.qml
        WindowPreferences.qml
        MenuMusic.qml
        GameLoadingScreen.qml
        VersionErrorDialog.qml
    SINGLETONS
        AppState.qml
)
