// Screenshot tour of the friends, settings and information screens, run by
// the info_screenshots target at the desktop window size and at a phone
// portrait size. Pictures go to $VIEW_SHOTS_DIR.
import QtQuick
import QtTest
import "tst_info_helpers.js" as Steps

WindowTestCase {
    id: tc
    name: "InfoScreenshots"
    when: windowShown

    property string dir: ""
    property string prefix: ""

    SignalSpy {
        id: requestSent
        signalName: "friendRequestSent"
    }

    function shot(name) {
        waitForRendering(window.contentItem)
        waitForRendering(window.contentItem)
        grabImage(window.contentItem).save(dir + "/" + prefix + "_" + name + ".png")
    }

    function sized(width, height) {
        window.minimumWidth = 0
        window.width = width
        window.height = height
        tryCompare(window, "height", height)
        wait(50)
    }

    function signIn(width, height) {
        Steps.signIn(tc, "lea@exemple.fr", "motdepasse1")
        sized(width, height)
        return waitForMainMenu()
    }

    function back() {
        currentScreen().backToMenu()
        tryCompare(window.stackView, "busy", false)
    }

    function scrollTo(flick, fraction) {
        flick.contentY = Math.max(0, (flick.contentHeight - flick.height) * fraction)
    }

    function tour(width, height, label) {
        prefix = label
        signIn(width, height)

        let s = Steps.openFromMenu(tc, "friendsButton")
        tryVerify(() => s.friends.length === 2 && s.pendingRequests.length === 1, 5000, "lists loaded")
        shot("01_friends")
        const request = findChild(window.contentItem, "friendRequestToast")
        request.showRequest("Camille")
        tryVerify(() => Math.abs(request.y - request.targetY) < 0.5, 2000)
        shot("02_friend_request_toast")
        request.slideOut()
        tryCompare(request, "visible", false)
        const invite = findChild(window.contentItem, "lobbyInviteToast")
        invite.showInvite("Bruno", "AB12")
        tryVerify(() => Math.abs(invite.y - invite.targetY) < 0.5, 2000)
        shot("03_lobby_invite_toast")
        invite.slideOut()
        tryCompare(invite, "visible", false)
        s.askRemoval("Bruno")
        shot("04_friends_remove_confirmation")
        s.removeConfirmation.visible = false
        s.openStats("Bruno")
        wait(300)
        shot("05_friend_stats")
        s.statsPopup.closePopup()
        back()

        s = Steps.openFromMenu(tc, "settingsButton")
        shot("10_settings_top")
        scrollTo(s.flickable, 0.45)
        shot("11_settings_account")
        scrollTo(s.flickable, 1)
        shot("12_settings_bottom")
        s.pendingEmailToVerify = "lea.nouvelle@exemple.fr"
        s.emailResendCooldown = 42
        s.showEmailVerificationStep = true
        shot("13_settings_email_code")
        s.showEmailVerificationStep = false
        s.deletePopup.open()
        tryCompare(s.deletePopup, "opened", true)
        shot("14_settings_delete")
        s.deletePopup.close()
        tryCompare(s.deletePopup, "visible", false)
        s.creditsPopup.open()
        tryCompare(s.creditsPopup, "opened", true)
        shot("15_settings_credits")
        scrollTo(findChild(s.creditsPopup.contentItem, "creditsScroll"), 1)
        shot("16_settings_credits_end")
        s.creditsPopup.close()
        tryCompare(s.creditsPopup, "visible", false)

        Steps.click(tc, s.flickable, findChild(s, "contactButton"))
        tryCompare(window.stackView, "busy", false)
        s = currentScreen()
        s.subjectField.text = "Suggestion"
        s.messageBox.text = "Un mode tournoi serait super !"
        shot("20_contact")
        s.successPopup.open()
        tryCompare(s.successPopup, "opened", true)
        shot("21_contact_sent")
        s.successPopup.close()
        tryCompare(s.successPopup, "visible", false)
        s.failurePopup.error = "Trop de messages envoyés. Réessayez plus tard."
        s.failurePopup.open()
        tryCompare(s.failurePopup, "opened", true)
        shot("22_contact_failed")
        s.failurePopup.close()
        tryCompare(s.failurePopup, "visible", false)
        back()
        back()

        s = Steps.openFromMenu(tc, "rulesButton")
        shot("30_rules_coinche_top")
        scrollTo(s.scrollView.contentItem, 1)
        shot("31_rules_coinche_bottom")
        s.scrollView.contentItem.contentY = 0
        mouseClick(findChild(s, "rightArrow"))
        shot("32_rules_belote_top")
        scrollTo(s.scrollView.contentItem, 1)
        shot("33_rules_belote_bottom")
        back()

        // The privacy policy, as the guest screen shows it.
        closeWindow()
        openWindow(1024, 768)
        sized(width, height)
        const login = waitForLogin()
        mouseClick(findChild(login.loginStack.currentItem, "guestButton"))
        tryCompare(login.loginStack, "busy", false)
        const policy = login.loginStack.currentItem.privacyPolicy
        policy.open()
        tryCompare(policy, "opened", true)
        shot("40_privacy_top")
        scrollTo(policy.flickable, 0.5)
        shot("41_privacy_middle")
        scrollTo(policy.flickable, 1)
        shot("42_privacy_end")
        policy.close()
        closeWindow()
    }

    function test_tour() {
        dir = backend.shotsDirectory()
        if (dir === "")
            skip("no VIEW_SHOTS_DIR")
        verify(backend.startServer(), "game server started")
        verify(backend.createAccount("Lea", "lea@exemple.fr", "motdepasse1"))
        // A request waiting, a friend offline (Alix), a friend online (Bruno,
        // whose link stays open).
        requestSent.target = null
        verify(secondPlayer.createAccount("Camille", "camille@exemple.fr", "motdepasse2"))
        requestSent.target = secondPlayer.network
        secondPlayer.network.sendFriendRequest("Lea")
        tryCompare(requestSent, "count", 1, 5000)
        for (const pseudo of ["Alix", "Bruno"]) {
            requestSent.target = null
            secondPlayer.quit()
            verify(secondPlayer.createAccount(pseudo, pseudo.toLowerCase() + "@exemple.fr", "motdepasse2"))
            requestSent.target = secondPlayer.network
            requestSent.clear()
            secondPlayer.network.sendFriendRequest("Lea")
            tryCompare(requestSent, "count", 1, 5000)
            const accepted = backend.sent("acceptFriendRequest").length
            networkManager.acceptFriendRequest(pseudo)
            tryVerify(() => backend.sent("acceptFriendRequest").length > accepted, 5000)
        }
        requestSent.target = null
        tour(1024, 768, "1024x768")
        tour(540, 960, "540x960")
    }
}
