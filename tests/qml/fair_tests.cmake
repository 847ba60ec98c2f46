# Whole training games that end on the check of their deals (the verified
# mark of the end-of-game popup), paced like the real server, one manche.
coinche_view_test(tst_views_table_fair tst_table_fair.qml
    ENV "VIEW_TEST_SERVER_ARGS=--pace 1 --target-score 1 --seed 11 --bot-play rule --bot-bidding rule")
set_tests_properties(tst_views_table_fair PROPERTIES TIMEOUT 600)
