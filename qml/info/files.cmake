# Rules, privacy policy and contact screens.
coinche_view_area(info
    FILES
        Rules.qml
        RulesTexts.qml
        ModeArrow.qml
        Contact.qml
        ContactAnswerPopup.qml
        PrivacyPolicy.qml
    SINGLETONS
        MakerInfo.qml
)
