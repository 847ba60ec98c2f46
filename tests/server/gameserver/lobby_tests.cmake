# The public queue and the links of the players waiting in it.
add_server_test(server_queue_links)
