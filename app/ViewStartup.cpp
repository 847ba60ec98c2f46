#include "ViewStartup.h"

#include "LanguageChoice.h"
#include "RoundedImageProvider.h"

#include <QCoreApplication>
#include <QFont>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QIcon>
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
    QCoreApplication::setApplicationVersion(QStringLiteral(COINCHE_VERSION));
    // Desktops match the window to its .desktop file, icon and AppStream
    // entry by this one id.
    QGuiApplication::setDesktopFileName(QStringLiteral(COINCHE_APP_ID));
    QIcon icon;
    for (const int size : {32, 64, 256})
        icon.addFile(QStringLiteral(":/icons/%1/" COINCHE_APP_ID ".png").arg(size), QSize(size, size));
    QGuiApplication::setWindowIcon(icon);
    // The language follows the settings store named just above.
    LanguageChoice::installForApplication();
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
