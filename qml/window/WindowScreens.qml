// The screens the window shows after its splash, with what the window does
// on their signals. The window loads this file once its first frame is on
// screen (or at once when a screen is needed before), so that none of these
// screens weighs on the start-up. The screens see the window's names
// (mainWindow, stackView) as before.
import QtQuick

Item {
    id: screens

    visible: false

    readonly property Component loginViewComponent: Component {
        LoginView {
            id: loginView

            // Retries a connection that could not be made. A link that drops
            // once established stays "connected" while the network manager
            // reopens it by itself, so this timer does not run then.
            Timer {
                id: reconnectTimer
                objectName: "reconnectTimer"
                interval: 3000
                repeat: true
                onTriggered: {
                    if (!networkManager.connected)
                        networkManager.connectToServer(config.getServerUrl())
                    else
                        stop()
                }
            }

            Connections {
                target: networkManager
                function onConnectedChanged() {
                    if (networkManager.connected)
                        reconnectTimer.stop()
                    else
                        reconnectTimer.start()
                }
            }

            onLoginSuccess: (playerName, accType) => {
                mainWindow.loggedInPlayerName = playerName
                mainWindow.accountType = accType
                stackView.replace(loginView, screens.mainMenuComponent)
            }
            Component.onCompleted: {
                if (!networkManager.connected)
                    reconnectTimer.start()
                if (mainWindow.isMobile)
                    orientationHelper.setPortrait()
                musicStartTimer.start()
            }
            Component.onDestruction: {
                if (mainWindow.isMobile)
                    orientationHelper.setLandscape()
            }
        }
    }

    readonly property Component mainMenuComponent: Component {
        MainMenuScreen {
            objectName: "mainMenuScreen"
            onFriendsRequested: stackView.push(screens.friendsViewComponent)
            onStatsRequested: stackView.push(screens.statsViewComponent, { playerName: mainWindow.getPlayerName() })
            onRulesRequested: stackView.push(screens.rulesViewComponent)
            onSettingsRequested: stackView.push(screens.configViewComponent, {
                playerName: mainWindow.getPlayerName(),
                playerEmail: networkManager.playerEmail,
                accountType: mainWindow.accountType
            })
            onMatchmakingRequested: stackView.push("qrc:/qml/MatchMakingView.qml")
            onPrivateGameRequested: stackView.push("qrc:/qml/PrivateLobbyView.qml")
            Component.onCompleted: {
                if (mainWindow.isMobile)
                    orientationHelper.setLandscape()
                musicStartTimer.start()
            }
        }
    }

    readonly property Component statsViewComponent: Component {
        StatsView {
            onBackToMenu: stackView.pop()
            onShowGames: stackView.push(screens.gameHistoryViewComponent)
            onShowAchievements: (capotAnnoncesRealises, gamesWon, coincheSuccess,
                                 annoncesCoincheesgagnees, surcoincheSuccess, beloteGamesWon) => {
                stackView.push(screens.bannerAchievementComponent, {
                    capotAnnoncesRealises: capotAnnoncesRealises,
                    gamesWon: gamesWon,
                    coincheSuccess: coincheSuccess,
                    annoncesCoincheesgagnees: annoncesCoincheesgagnees,
                    surcoincheSuccess: surcoincheSuccess,
                    beloteGamesWon: beloteGamesWon
                })
            }
        }
    }

    readonly property Component gameHistoryViewComponent: Component {
        GameHistoryView {
            onBackRequested: stackView.pop()
            onReviewRequested: gameId => stackView.push(screens.gameReviewViewComponent, { reviewId: gameId })
            onFileChosen: file => stackView.push(screens.gameReviewViewComponent, { fileUrl: file })
        }
    }

    readonly property Component gameReviewViewComponent: Component {
        GameReviewView {
            onBackRequested: stackView.pop()
        }
    }

    readonly property Component bannerAchievementComponent: Component {
        BannerAchievementView {
            onBackToStats: stackView.pop()
        }
    }

    readonly property Component configViewComponent: Component {
        Settings {
            onBackToMenu: stackView.pop()
            onOpenContact: stackView.push(screens.contactViewComponent)
            onAccountDeleted: {
                mainWindow.loggedInPlayerName = ""
                mainWindow.accountType = ""
                networkManager.clearCredentials()
                if (mainWindow.isMobile)
                    orientationHelper.setPortrait()
                stackView.pop(null)
                stackView.replace(stackView.currentItem, screens.loginViewComponent)
            }
        }
    }

    readonly property Component rulesViewComponent: Component {
        Rules {
            onBackToMenu: stackView.pop()
        }
    }

    readonly property Component contactViewComponent: Component {
        Contact {
            onBackToMenu: stackView.pop()
        }
    }

    readonly property Component friendsViewComponent: Component {
        FriendsView {
            onBackToMenu: stackView.pop()
        }
    }

    readonly property Component lobbyRoomViewComponent: Component {
        LobbyRoomView {}
    }

    readonly property Component coincheViewLoaderComponent: Component {
        GameLoadingScreen {
            id: loadingScreen
            minRatio: mainWindow.minRatio
            gameActive: mainWindow.shouldLoadCoincheView
            viewUrl: mainWindow.pendingViewUrl
            onGameViewLoaded: view => {
                mainWindow.stopMusic()
                if (view && view.accountType !== undefined)
                    view.accountType = mainWindow.accountType
            }
        }
    }
}
