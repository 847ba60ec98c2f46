# The game table views. Files added here are served as qrc:/qml/<name>.qml
# beside every other view; SINGLETONS takes singleton types.
coinche_view_area(table
    FILES
        CoincheView.qml
        BeloteView.qml
)
