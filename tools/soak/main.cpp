// coinche-soak: the game server under hours-long conditions compressed into
// minutes. See SoakOptions.cpp for the options and SoakRun for the checks.
#include "SoakOptions.h"
#include "SoakRun.h"

#include <QCoreApplication>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName("coinche-soak");
    const auto options = parseSoakOptions(app.arguments());
    if (!options) return 2;
    SoakRun run(*options);
    QObject::connect(&run, &SoakRun::finished, &app, &QCoreApplication::exit, Qt::QueuedConnection);
    if (!run.start()) return 2;
    return app.exec();
}
