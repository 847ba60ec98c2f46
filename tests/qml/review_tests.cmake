# "Mes parties" and the review screen on the real window, against the
# scripted peer (the list and a kept game played back as the server sends
# them): the list, a game opened from it, stepping by the keyboard with the
# coach's notes, a refused record, the end-of-game popup's review button.
coinche_view_test(tst_views_review tst_review.qml)

# Screenshots of these screens at 1024 x 768, 1920 x 1080 and 540 x 960
# into <build>/screenshots (needs xvfb-run; not a test).
set(review_shot_commands)
foreach(size 1024x768 1920x1080 540x960)
    list(APPEND review_shot_commands
        COMMAND ${CMAKE_COMMAND} -E env VIEW_SHOTS_DIR=${CMAKE_BINARY_DIR}/screenshots VIEW_SHOTS_SIZE=${size}
                QML_XHR_ALLOW_FILE_READ=1 ${views_no_bus} XDG_CONFIG_HOME=${CMAKE_CURRENT_BINARY_DIR}/config/review_screenshots
                xvfb-run -a -s "-screen 0 1920x1200x24"
                $<TARGET_FILE:tst_views> -input ${CMAKE_CURRENT_SOURCE_DIR}/tst_review.qml)
endforeach()
add_custom_target(review_screenshots
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/screenshots
    ${review_shot_commands}
    DEPENDS tst_views
    USES_TERMINAL)
