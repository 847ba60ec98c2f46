#pragma once

// Starts the read of the credential store and waits on its answer, as the
// splash screen does before the automatic sign-in.

#include "NetworkManager.h"

#include <QSignalSpy>

inline bool waitForStoredCredentials(NetworkManager &manager, int timeoutMs = 10000)
{
    QSignalSpy loaded(&manager, &NetworkManager::storedCredentialsLoadedChanged);
    manager.loadStoredCredentials();
    return manager.storedCredentialsLoaded() || loaded.wait(timeoutMs);
}
