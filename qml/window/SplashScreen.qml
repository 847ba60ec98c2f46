// The first screen: connects to the server and tries the automatic sign-in
// while the loading bar fills, then tells the window where to go at 3.5 s.
import QtQuick
import Coinche.App
import Coinche.Network

Item {
    id: splash

    signal loadingComplete()
    signal autoLoginSuccess(string playerName)

    // The client's own answer when a request finds no connection: not a
    // refusal of the stored credentials, which are kept for the next start.
    readonly property string notConnectedError: qsTr("Connexion au serveur perdue. Veuillez réessayer.")

    property bool autoLoginAttempted: false
    property bool loginSucceeded: false
    property string playerName: ""
    property real progress: 0
    readonly property real minRatio: Theme.ratio(width, height, Theme.menuCanvas)
    // The looping decorations move only while the splash is seen and the
    // application is in front; the loading bar's own timeline runs on
    // regardless, so that the decision at 3.5 s is never late.
    readonly property bool decorating: visible && AppState.active

    // Once the splash has handed over, a late answer of the credential
    // store signs nobody in: the wait for it is bounded by the splash.
    property bool handedOver: false

    function attemptAutoLogin() {
        if (autoLoginAttempted || handedOver || !networkManager.connected)
            return
        const email = typeof autoLoginEmail === "string" ? autoLoginEmail : ""
        const password = typeof autoLoginPassword === "string" ? autoLoginPassword : ""
        if (email !== "" && password !== "") {
            autoLoginAttempted = true
            networkManager.loginAccount(email, password)
            return
        }
        const blocked = typeof disableAutoLogin !== "undefined" && disableAutoLogin === true
        if (blocked)
            return
        // The credential store is read after the first frame; its answer
        // calls this again.
        if (!firstFrame.shown)
            return
        if (!networkManager.storedCredentialsLoaded) {
            networkManager.loadStoredCredentials()
            return
        }
        if (networkManager.hasStoredCredentials) {
            autoLoginAttempted = true
            networkManager.tryAutoLogin()
        }
    }

    // The link opens after the first frame: its socket loads the TLS back
    // end and the system's certificates, which that frame does not need.
    function connectOrSignIn() {
        if (networkManager.connected)
            attemptAutoLogin()
        else if (firstFrame.shown)
            networkManager.connectToServer(config.getServerUrl())
    }

    FirstFrameWatch {
        id: firstFrame
        window: splash.Window.window
        onShownChanged: splash.connectOrSignIn()
    }

    Config {
        id: config
    }

    Component.onCompleted: connectOrSignIn()

    Connections {
        target: networkManager
        function onConnectedChanged() {
            splash.attemptAutoLogin()
        }
        function onStoredCredentialsLoadedChanged() {
            splash.attemptAutoLogin()
        }
        function onLoginSuccess(playerName: string, avatar: string, usingTempPassword: bool) {
            splash.loginSucceeded = true
            splash.playerName = playerName
        }
        function onLoginFailed(error: string) {
            if (splash.autoLoginAttempted && error !== splash.notConnectedError)
                networkManager.clearCredentials()
        }
    }

    SequentialAnimation {
        running: true
        NumberAnimation {
            target: splash; property: "progress"
            from: 0; to: 1; duration: 3000
            easing.type: Easing.InOutQuad
        }
        PauseAnimation { duration: 500 }
        ScriptAction {
            script: {
                splash.handedOver = true
                if (splash.loginSucceeded)
                    splash.autoLoginSuccess(splash.playerName)
                else
                    splash.loadingComplete()
            }
        }
    }

    Rectangle {
        anchors.fill: parent
        gradient: Gradient {
            GradientStop { position: 0.0; color: Theme.night }
            GradientStop { position: 0.5; color: "#16213e" }
            GradientStop { position: 1.0; color: "#1a1a3e" }
        }
    }

    StarryBackground {
        backgroundColor: "transparent"
        minRatio: splash.minRatio
    }

    Repeater {
        // Half-transparent purples and blues (QML puts the alpha first).
        model: ["#804a148c", "#801a237e", "#800d47a1", "#8001579b", "#804a00e0"]

        Rectangle {
            id: nebula
            required property int index
            required property string modelData
            readonly property real side: (100 + Math.random() * 200) * splash.minRatio
            readonly property real fx: Math.random()
            readonly property real fy: Math.random()
            x: fx * (splash.width - side)
            y: fy * (splash.height - side)
            width: side
            height: side
            radius: side / 2
            color: modelData
            opacity: 0.15

            SequentialAnimation {
                running: splash.decorating
                loops: Animation.Infinite
                NumberAnimation { target: nebula; property: "opacity"; to: 0.3; duration: 3000 + nebula.index * 500 }
                NumberAnimation { target: nebula; property: "opacity"; to: 0.1; duration: 3000 + nebula.index * 500 }
            }
            RotationAnimation {
                target: nebula; property: "rotation"
                running: splash.decorating
                loops: Animation.Infinite
                from: 0; to: 360
                duration: 20000 + nebula.index * 5000
            }
        }
    }

    Column {
        id: column
        anchors.centerIn: parent
        width: parent.width * 0.8
        spacing: 60 * splash.minRatio

        Item {
            width: parent.width
            height: studioName.height

            Text {
                x: studioName.x + 4 * splash.minRatio
                y: 4 * splash.minRatio
                text: studioName.text
                font: studioName.font
                color: "#1a1a3e"
            }

            Text {
                id: studioName
                anchors.horizontalCenter: parent.horizontalCenter
                text: "TARMIVO"
                font.family: Theme.fontFamily
                font.pixelSize: Theme.poster(splash.minRatio)
                font.bold: true
                font.letterSpacing: 8 * splash.minRatio
                color: "white"

                SequentialAnimation {
                    running: splash.decorating
                    loops: Animation.Infinite
                    NumberAnimation { target: studioName; property: "opacity"; to: 0.7; duration: 800 }
                    NumberAnimation { target: studioName; property: "opacity"; to: 1; duration: 800 }
                }
            }

            Rectangle {
                id: sweep
                x: studioName.x
                width: studioName.width
                height: 2
                color: "white"
                opacity: 0.3
                NumberAnimation {
                    target: sweep; property: "y"
                    running: splash.decorating
                    loops: Animation.Infinite
                    from: 0; to: studioName.height
                    duration: 2000
                }
            }
        }

        Text {
            anchors.horizontalCenter: parent.horizontalCenter
            text: "STUDIO"
            font.family: Theme.fontFamily
            font.pixelSize: Theme.label(splash.minRatio)
            font.letterSpacing: 4 * splash.minRatio
            color: Theme.textSoft
        }

        Column {
            width: parent.width
            spacing: Theme.space(splash.minRatio)

            Text {
                id: loadingText
                property int dots: 0
                anchors.horizontalCenter: parent.horizontalCenter
                text: qsTr("LOADING") + ".".repeat(dots)
                font.family: Theme.fontFamily
                font.pixelSize: Theme.small(splash.minRatio)
                font.letterSpacing: 2 * splash.minRatio
                color: "white"

                Timer {
                    objectName: "loadingDotsTimer"
                    interval: 300
                    running: splash.decorating
                    repeat: true
                    onTriggered: loadingText.dots = (loadingText.dots + 1) % 4
                }
            }

            Rectangle {
                id: bar
                anchors.horizontalCenter: parent.horizontalCenter
                width: column.width * 0.7
                height: 40 * splash.minRatio
                color: "transparent"
                border.color: "white"
                border.width: 3 * splash.minRatio
                clip: true

                Row {
                    id: cells
                    anchors.fill: parent
                    anchors.margins: 5 * splash.minRatio
                    spacing: 2 * splash.minRatio

                    Repeater {
                        model: 20
                        Rectangle {
                            required property int index
                            readonly property bool filled: index < splash.progress * 20
                            width: (cells.width - 19 * cells.spacing) / 20
                            height: cells.height
                            color: filled ? "white" : "#2a2a4e"
                            opacity: filled ? 1 : 0.3
                            Behavior on color { ColorAnimation { duration: Theme.durationShort } }
                            Behavior on opacity { NumberAnimation { duration: Theme.durationShort } }
                        }
                    }
                }

                Item {
                    x: cells.x
                    y: cells.y
                    height: cells.height
                    width: cells.width * splash.progress
                    clip: true

                    Rectangle {
                        id: glint
                        width: 30 * splash.minRatio
                        height: parent.height
                        gradient: Gradient {
                            orientation: Gradient.Horizontal
                            GradientStop { position: 0.0; color: Theme.whiteClear }
                            GradientStop { position: 0.5; color: Theme.whiteFaint }
                            GradientStop { position: 1.0; color: Theme.whiteClear }
                        }
                        SequentialAnimation {
                            running: splash.progress < 1 && splash.decorating
                            loops: Animation.Infinite
                            NumberAnimation {
                                target: glint; property: "x"
                                from: -glint.width; to: cells.width * splash.progress; duration: 1500
                            }
                            PauseAnimation { duration: 500 }
                        }
                    }
                }
            }

            Text {
                anchors.horizontalCenter: parent.horizontalCenter
                text: Math.floor(splash.progress * 100) + "%"
                font.family: Theme.fontFamily
                font.pixelSize: Theme.label(splash.minRatio)
                font.bold: true
                color: "white"
            }
        }
    }

    Text {
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.rightMargin: Theme.spaceLarge(splash.minRatio)
        anchors.bottomMargin: Theme.spaceMedium(splash.minRatio)
        text: qsTr("© Tarmivo Studio")
        font.family: Theme.fontFamily
        font.pixelSize: 14 * splash.minRatio
        color: "#006600"
    }
}
