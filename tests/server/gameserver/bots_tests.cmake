# The bots at the server's tables: decisions off the event loop, late
# answers dropped, every bot choice through whole games.
add_server_test(server_bots)
