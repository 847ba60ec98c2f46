# Statistics and achievements screens.
coinche_view_area(stats
    FILES
        StatsView.qml
        BannerAchievementView.qml
)
