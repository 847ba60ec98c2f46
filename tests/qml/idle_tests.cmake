# Idle behaviour of the views: decorations stop where nobody sees them (a
# hidden or covered screen, the application in the background) and move
# again once shown.
coinche_view_test(tst_views_idle_parts tst_idle_parts.qml)
coinche_view_test(tst_views_idle_window tst_idle_window.qml)
coinche_view_test(tst_views_idle_panels tst_idle_panels.qml)
