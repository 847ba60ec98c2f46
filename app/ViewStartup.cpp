#include "ViewStartup.h"

#include "RoundedImageProvider.h"

#include <QCoreApplication>
#include <QFont>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QQmlEngine>
#include <QQuickStyle>
#include <QStringList>

namespace viewstartup {

namespace {

// Makes the display font the application default. A missing font leaves the
// platform's default in place without a word.
void installDisplayFont()
{
    const int id = QFontDatabase::addApplicationFont(QStringLiteral(":/resources/fonts/Orbitron.ttf"));
    if (id < 0)
        return;
    const QStringList families = QFontDatabase::applicationFontFamilies(id);
    if (families.isEmpty())
        return;
    QGuiApplication::setFont(QFont(families.first()));
}

} // namespace

void setIdentity()
{
    QCoreApplication::setOrganizationName(QStringLiteral("Tarmivo"));
    QCoreApplication::setApplicationName(QStringLiteral("CoinchePelmarin"));
}

QString prepareLook()
{
    QQuickStyle::setStyle(QStringLiteral("Material"));
    const QString systemFontFamily = QGuiApplication::font().family();
    installDisplayFont();
    return systemFontFamily;
}

void addImageProviders(QQmlEngine &engine)
{
    // Rounded pictures where no mask can run (the software renderer).
    engine.addImageProvider(QStringLiteral("rounded"), new RoundedImageProvider);
}

} // namespace viewstartup
