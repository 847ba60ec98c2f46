# The game table's animations, served as qrc:/qml/<name>.qml beside the table.
coinche_view_area(animations
    FILES
)
