# The main menu screen and its buttons.
coinche_view_area(menu
    FILES
        MainMenuScreen.qml
        BotLevelChooser.qml
        MenuIconButton.qml
        PlayModeButton.qml
)
