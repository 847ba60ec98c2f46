# Rules, privacy policy and contact screens.
coinche_view_area(info
    FILES
        Rules.qml
        Contact.qml
        PrivacyPolicy.qml
)
