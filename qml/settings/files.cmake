# Settings screen and the audio and display preferences.
coinche_view_area(settings
    FILES
        Settings.qml
        SettingsPanel.qml
        SettingsSwitch.qml
        TwoWayChoice.qml
        LanguageSetting.qml
        SettingsField.qml
        SettingsButton.qml
        EditableSetting.qml
        MessageLine.qml
        Separator.qml
        EmailCodeOverlay.qml
        DeleteAccountPopup.qml
        CreditsPopup.qml
    SINGLETONS
        AudioSettings.qml
        DisplaySettings.qml
)

# The credits popup lists what resources/credits.json lists. QML may not read
# a file at run time (XMLHttpRequest refuses local files unless the whole
# process allows it), so the file is turned into a script at configure time
# and compiled in with the views; a change to it reconfigures.
set(credits_json ${CMAKE_SOURCE_DIR}/resources/credits.json)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${credits_json})
file(READ ${credits_json} credits_text)
set(credits_script ${CMAKE_CURRENT_BINARY_DIR}/settings/CreditsData.js)
file(WRITE ${credits_script}.in
    ".pragma library\n// Generated from resources/credits.json; edit that file.\nvar credits = ${credits_text};\n")
configure_file(${credits_script}.in ${credits_script} COPYONLY)
set_source_files_properties(${credits_script} PROPERTIES QT_RESOURCE_ALIAS CreditsData.js)
list(APPEND coinche_view_files ${credits_script})
