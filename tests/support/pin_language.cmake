# Read by ctest before it runs the tests: they all see the French texts.
set(ENV{COINCHE_LANGUAGE} fr)
