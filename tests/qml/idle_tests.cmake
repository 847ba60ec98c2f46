# Idle behaviour of the views: decorations stop where nobody sees them (a
# hidden or covered screen, the application in the background) and move
# again once shown.
coinche_view_test(tst_views_idle_parts tst_idle_parts.qml)
coinche_view_test(tst_views_idle_window tst_idle_window.qml)
coinche_view_test(tst_views_idle_panels tst_idle_panels.qml)
# The view tests draw with the renderer the client would choose on the test
# display (software under Xvfb); this one again on OpenGL, what a GPU draws
# with, for the drawing only that renderer has (shader-opaque grid, layers).
coinche_view_test(tst_views_idle_panels_opengl tst_idle_panels.qml ENV QSG_RHI_BACKEND=opengl)
# The views on the software renderer, which the application takes where
# OpenGL is only a software rasterizer: no shader masks, no textures of the
# still content.
coinche_view_test(tst_views_software_drawing tst_software_drawing.qml ENV QT_QUICK_BACKEND=software)
