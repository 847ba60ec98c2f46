# The table's animations. Frame-exact cases run on a clock the test advances
# by hand (FrameClock: an animation driver and the game model's scheduler
# moved together), so that positions, opacities and signals are checked at
# given milliseconds without sleeping.
qt_add_executable(tst_animation_frames tst_animation_frames.cpp FrameClock.h FrameClock.cpp SourceViewsInterceptor.h TestAudioOutputs.h)
target_compile_definitions(tst_animation_frames PRIVATE QUICK_TEST_SOURCE_DIR="${CMAKE_CURRENT_SOURCE_DIR}")
target_link_libraries(tst_animation_frames PRIVATE
    coinche_views coinche_app coinche_appplugin coinche_gameplugin coinche_assets game_test_support
    Qt6::Quick Qt6::QuickTest Qt6::Test)

function(coinche_frame_test name input)
    coinche_view_test(${name} ${input} RUNNER tst_animation_frames NO_FILE_READ)
endfunction()

# Both play their sounds as on a machine with an audio output.
coinche_frame_test(tst_views_animation_frames tst_animations.qml)
coinche_frame_test(tst_views_table_animation_frames tst_table_animation_frames.qml)
set_property(TEST tst_views_animation_frames tst_views_table_animation_frames
    APPEND PROPERTY ENVIRONMENT VIEW_TEST_AUDIO_OUTPUTS=1)

# Whole training games through the table with every animation and sound
# effect on, against our server (as tst_views_table).
coinche_view_test(tst_views_table_animated tst_table_animated.qml
    ENV "VIEW_TEST_SERVER_ARGS=--pace 1 --target-score 1 --seed 11 --bot-play rule --bot-bidding rule")
set_tests_properties(tst_views_table_animated PROPERTIES TIMEOUT 900)

# Screenshots of each animation mid-flight at 1024 x 768 and 540 x 960, on
# the hand-driven clock, into <build>/animation_shots (needs xvfb-run; not a
# test).
add_custom_target(animation_screenshots
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/animation_shots
    COMMAND ${CMAKE_COMMAND} -E env ANIMATION_SHOTS_DIR=${CMAKE_BINARY_DIR}/animation_shots
            ${views_no_bus} XDG_CONFIG_HOME=${CMAKE_CURRENT_BINARY_DIR}/config/animation_shots
            xvfb-run -a -s "-screen 0 1280x1000x24"
            $<TARGET_FILE:tst_animation_frames> -input ${CMAKE_CURRENT_SOURCE_DIR}/animation_shots.qml
    DEPENDS tst_animation_frames
    USES_TERMINAL)

# The table standing still (auction, trick, popups, belote) on the same
# clock, into SHOTS_DIR beside the window's stills (not a test).
add_custom_target(table_layout_screenshots
    COMMAND ${CMAKE_COMMAND} -E make_directory ${SHOTS_DIR}
    COMMAND ${CMAKE_COMMAND} -E env ANIMATION_SHOTS_DIR=${SHOTS_DIR}
            ${views_no_bus} XDG_CONFIG_HOME=${CMAKE_CURRENT_BINARY_DIR}/config/table_shots
            xvfb-run -a -s "-screen 0 1280x1000x24"
            $<TARGET_FILE:tst_animation_frames> -input ${CMAKE_CURRENT_SOURCE_DIR}/table_shots.qml
    DEPENDS tst_animation_frames
    USES_TERMINAL)

# Frame benchmark of the real table on the real clock (not a test): run
# `xvfb-run -a -s "-screen 0 1280x800x24" <build>/tests/qml/bench_animation_frames`.
qt_add_executable(bench_animation_frames bench_animation_frames.cpp FrameClock.h FrameClock.cpp SourceViewsInterceptor.h)
target_link_libraries(bench_animation_frames PRIVATE
    coinche_views coinche_app coinche_appplugin coinche_gameplugin coinche_assets game_test_support Qt6::Quick)

