# Statistics and achievements screens.
coinche_view_area(stats
    FILES
        StatsView.qml
        BannerAchievementView.qml
        StatsBackButton.qml
        StatCard.qml
        StatsSection.qml
        AchievementCell.qml
)
