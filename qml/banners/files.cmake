# Banners (catalogue, drawing, unlock toast) and the avatar and banner chooser.
coinche_view_area(banners
    FILES
        Banner.qml
        BannerWing.qml
        BannerTab.qml
        CatalogueBanner.qml
        AchievementToast.qml
        AvatarSelector.qml
    SINGLETONS
        BannerCatalogue.qml
)
