# Identity take-back, account work beside the games and the server's faults.
add_executable(server_resume tst_server_resume.cpp)
set_target_properties(server_resume PROPERTIES AUTOMOC ON)
target_link_libraries(server_resume PRIVATE gameserver_test_support accounts_test_support)
add_test(NAME server_resume COMMAND server_resume)
set_tests_properties(server_resume PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen;COINCHE_ACCOUNTS_TEST_DB=sqlite" TIMEOUT 180)

add_executable(server_faults tst_server_faults.cpp)
set_target_properties(server_faults PROPERTIES AUTOMOC ON)
target_link_libraries(server_faults PRIVATE gameserver_test_support accounts_test_support)
target_compile_definitions(server_faults PRIVATE COINCHE_SERVER_PATH="$<TARGET_FILE:coinche-server>")
add_dependencies(server_faults coinche-server)
add_test(NAME server_faults COMMAND server_faults)
set_tests_properties(server_faults PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen;COINCHE_ACCOUNTS_TEST_DB=sqlite" TIMEOUT 300)

add_executable(server_accountwork tst_server_accountwork.cpp)
set_target_properties(server_accountwork PROPERTIES AUTOMOC ON)
target_link_libraries(server_accountwork PRIVATE gameserver_test_support accounts_test_support)
add_test(NAME server_accountwork COMMAND server_accountwork)
set_tests_properties(server_accountwork PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen;COINCHE_ACCOUNTS_TEST_DB=sqlite" TIMEOUT 180)

# The server's epoll event dispatcher, installed as the test's own.
add_executable(server_dispatcher tst_server_dispatcher.cpp)
set_target_properties(server_dispatcher PROPERTIES AUTOMOC ON)
target_link_libraries(server_dispatcher PRIVATE gameserver_test_support)
add_test(NAME server_dispatcher COMMAND server_dispatcher)
set_tests_properties(server_dispatcher PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen" TIMEOUT 240)
