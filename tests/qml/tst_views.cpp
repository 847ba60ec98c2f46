// Qt Quick Test runner for the views, with the application's context values.
#include "ViewTestSetup.h"

#include <QtQml/qqmlextensionplugin.h>
#include <QtQuickTest>

Q_IMPORT_QML_PLUGIN(Coinche_NetworkPlugin)
Q_IMPORT_QML_PLUGIN(Coinche_AppPlugin)
Q_IMPORT_QML_PLUGIN(Coinche_GamePlugin)

QUICK_TEST_MAIN_WITH_SETUP(views, ViewTestSetup)
