# Sign-in, registration, password and guest screens, and their form pieces.
coinche_view_area(signin
    FILES
        LoginView.qml
        LoginPage.qml
        WelcomeScreen.qml
        RegisterScreen.qml
        SignInScreen.qml
        ForgotPasswordScreen.qml
        ChangePasswordScreen.qml
        GuestScreen.qml
        FormField.qml
        FormButton.qml
        ErrorLine.qml
        LinkText.qml
        AvatarChoiceButton.qml
        SignInSizes.qml
)
