#pragma once

// The objects the application hands to its views, made and published in the
// order the views expect, and the root view. The application and the tools
// that run the client (the idle CPU measure) start through this one class,
// so that they run the same client.

#include "LaunchOptions.h"
#include "NetworkManager.h"
#include "OrientationHelper.h"
#include "WindowPositioner.h"

#include <QString>

class QQmlApplicationEngine;

class ClientSession
{
public:
    // Publishes the connection object, the command-line values, the window
    // helpers and a null game model on the engine's root context.
    ClientSession(QQmlApplicationEngine &engine, const LaunchOptions &options,
                  const QString &systemFontFamily);

    // Loads the root view; the engine reports a failure in the log.
    void loadRootView();

    NetworkManager &network() { return networkManager_; }

private:
    QQmlApplicationEngine &engine_;
    // Destroyed in reverse order: the window helpers, then the connection.
    NetworkManager networkManager_;
    WindowPositioner windowPositioner_;
    OrientationHelper orientationHelper_;
};
