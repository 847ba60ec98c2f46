# The matchmaking, lobby and statistics views, with the other players of a
# queue, a lobby or a friendship as further real NetworkManager clients in
# the same process (tst_lobby_views adds them to what tst_views gives).
coinche_view_runner(tst_lobby_views tst_lobby_views.cpp)

function(lobby_view_test name input)
    coinche_view_test(${name} ${input} RUNNER tst_lobby_views ${ARGN})
    set_tests_properties(${name} PROPERTIES TIMEOUT 600)
endfunction()

# The queue waits a few seconds before its countdown, so that a case can
# leave it before bots fill the table.
set(lobby_queue_args "VIEW_TEST_SERVER_ARGS=--queue-wait 8 --queue-countdown 3")
lobby_view_test(tst_lobby_queue tst_lobby_queue.qml ENV "${lobby_queue_args}")
lobby_view_test(tst_lobby_private tst_lobby_private.qml ENV "${lobby_queue_args}")
# A whole training game through the table first: paced like the real
# server, fixed seed, one manche.
set(lobby_stats_args "VIEW_TEST_SERVER_ARGS=--pace 1 --target-score 1 --seed 11 --bot-play rule --bot-bidding rule")
lobby_view_test(tst_stats_views tst_stats_views.qml ENV "${lobby_stats_args}")

# Screenshots of these screens at 1024 x 768 and 540 x 960, taken while the
# tests run, into <build>/screenshots (needs xvfb-run; not a test).
set(lobby_shot_commands)
foreach(size 1024x768 540x960)
    foreach(pair "tst_lobby_queue.qml|${lobby_queue_args}" "tst_lobby_private.qml|${lobby_queue_args}"
                 "tst_stats_views.qml|${lobby_stats_args}")
        string(REPLACE "|" ";" pair "${pair}")
        list(GET pair 0 input)
        list(GET pair 1 args)
        list(APPEND lobby_shot_commands
            COMMAND ${CMAKE_COMMAND} -E env VIEW_SHOTS_DIR=${CMAKE_BINARY_DIR}/screenshots VIEW_SHOTS_SIZE=${size}
                    "${args}" ${views_no_bus} XDG_CONFIG_HOME=${CMAKE_CURRENT_BINARY_DIR}/config/lobby_screenshots
                    xvfb-run -a -s "-screen 0 1920x1200x24"
                    $<TARGET_FILE:tst_lobby_views> -input ${CMAKE_CURRENT_SOURCE_DIR}/${input})
    endforeach()
endforeach()
add_custom_target(lobby_screenshots
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/screenshots
    ${lobby_shot_commands}
    DEPENDS tst_lobby_views coinche-server
    USES_TERMINAL)
