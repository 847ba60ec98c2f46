# Friends, settings, rules, privacy policy and contact screens, on the real
# window and NetworkManager against our server. Their runner is the views'
# runner plus a second player: another NetworkManager on the same server,
# for friend requests, online states and what other players see.
coinche_view_runner(tst_info_views tst_info_views.cpp)

# No file read from QML here: the credits are read as the application reads
# them.
foreach(test friends info)
    coinche_view_test(tst_views_${test} tst_${test}.qml RUNNER tst_info_views NO_FILE_READ)
endforeach()
# The anonymous case meets another player at a table: the queue completes
# their lobby of two with bots at once.
coinche_view_test(tst_views_settings tst_settings.qml RUNNER tst_info_views NO_FILE_READ
    ENV "VIEW_TEST_SERVER_ARGS=--queue-wait 0 --queue-countdown 1 --bot-play rule --bot-bidding rule")

# Screenshots of these screens at 1024 x 768 and 540 x 960 into
# <build>/screenshots/info (needs xvfb-run; not a test).
add_custom_target(info_screenshots
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/screenshots/info
    COMMAND ${CMAKE_COMMAND} -E env VIEW_SHOTS_DIR=${CMAKE_BINARY_DIR}/screenshots/info
            ${views_no_bus} XDG_CONFIG_HOME=${CMAKE_CURRENT_BINARY_DIR}/config/info_screenshots
            xvfb-run -a -s "-screen 0 1280x1000x24"
            $<TARGET_FILE:tst_info_views> -input ${CMAKE_CURRENT_SOURCE_DIR}/tst_info_shots.qml
    DEPENDS tst_info_views
    USES_TERMINAL)
