#pragma once

// The objects the application hands to its views, made and published in the
// order the views expect, and the root view. The application and the tools
// that run the client (the idle CPU measure) start through this one class,
// so that they run the same client.
//
// The session is made before the engine and so outlives it: the views'
// bindings read the connection object until the engine has gone, and a
// connection destroyed first would leave them reading null on the way out.

#include "LaunchOptions.h"
#include "NetworkManager.h"
#include "OrientationHelper.h"
#include "WindowPositioner.h"

#include <QString>

class QQmlApplicationEngine;

class ClientSession
{
public:
    ClientSession(const LaunchOptions &options, const QString &systemFontFamily);

    // Publishes the connection object, the command-line values, the window
    // helpers and a null game model on the engine's root context, then
    // loads the root view; the engine reports a failure in the log. The
    // engine must be destroyed before the session.
    void loadRootView(QQmlApplicationEngine &engine);

    NetworkManager &network() { return networkManager_; }

private:
    LaunchOptions options_;
    QString systemFontFamily_;
    // Destroyed in reverse order: the window helpers, then the connection.
    NetworkManager networkManager_;
    WindowPositioner windowPositioner_;
    OrientationHelper orientationHelper_;
};
