# Shared controls and backgrounds, and the theme every view draws with.
coinche_view_area(controls
    FILES
        AppButton.qml
        AppBackButton.qml
        AppTextField.qml
        StarryBackground.qml
        ShootingStar.qml
        ScreenBackButton.qml
        ConnectionStatus.qml
        MenuToast.qml
        AvatarPicture.qml
        RoundedPicture.qml
        ModalPopup.qml
        PanelBackground.qml
    SINGLETONS
        Theme.qml
)
