/*
 * Switches the whole process to test paths and names, so call it before building any QSettings().
 */
#include "ClientTestSettings.h"

#include <QCoreApplication>
#include <QStandardPaths>

void useClientTestSettings()
{
    QStandardPaths::setTestModeEnabled(true);
    QCoreApplication::setOrganizationName(QStringLiteral("Tarmivo"));
    QCoreApplication::setApplicationName(QStringLiteral("CoinchePelmarin"));
}
