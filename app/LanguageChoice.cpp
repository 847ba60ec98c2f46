/*
 * Picks the language of the application's texts and swaps the translator to match. At start-up the
 * environment, the settings and the system are consulted in that order; a choice made later is
 * stored, then loaded without asking the environment. The language shown is kept for the whole
 * process, so every instance reports the same one, and French is the state with no translator
 * installed.
 */
#include "LanguageChoice.h"

#include <QCoreApplication>
#include <QLocale>
#include <QLoggingCategory>
#include <QQmlEngine>
#include <QSettings>
#include <QTranslator>

Q_LOGGING_CATEGORY(languageLog, "coinche.language")

namespace {

const QString French = QStringLiteral("fr");
const QString English = QStringLiteral("en");

// "en", "en-GB", "en_US.UTF-8" → "en"; anything we have no texts for → "".
QString known(const QString &name)
{
    const QString code = name.section(QLatin1Char('-'), 0, 0).section(QLatin1Char('_'), 0, 0).toLower();
    return code == French || code == English ? code : QString();
}

// The one translator of the application, kept for its whole life.
QTranslator *translator()
{
    // The application object is its parent, so that must exist before the first call.
    static QTranslator *instance = new QTranslator(QCoreApplication::instance());
    return instance;
}

QString shown = French;

} // namespace

LanguageChoice::LanguageChoice(QObject *parent) : QObject(parent) {}

QString LanguageChoice::resolve(const QString &pinned, const QString &stored, const QStringList &systemLanguages)
{
    if (const QString code = known(pinned); !code.isEmpty())
        return code;
    if (const QString code = known(stored); !code.isEmpty())
        return code;
    // The order decides: {"de-DE", "en-US", "fr-FR"} gives "en", German being passed over.
    for (const QString &language : systemLanguages) {
        if (const QString code = known(language); !code.isEmpty())
            return code;
    }
    return French;
}

void LanguageChoice::installForApplication()
{
    const QString pinned = qEnvironmentVariable(EnvironmentVariable);
    if (!pinned.isEmpty() && known(pinned).isEmpty())
        qCWarning(languageLog) << EnvironmentVariable << "names no language we have (fr, en):" << pinned;
    load(resolve(pinned, QSettings().value(QLatin1String(SettingsKey)).toString(), QLocale::system().uiLanguages()));
}

void LanguageChoice::load(const QString &language)
{
    // Removed first, so that French and a failed load both end with no translator installed.
    QCoreApplication::removeTranslator(translator());
    shown = French;
    if (language == French)
        return;
    if (!translator()->load(QStringLiteral(":/i18n/coinche_%1.qm").arg(language))) {
        qCWarning(languageLog) << "No translation for" << language << "- the texts stay in French";
        return;
    }
    QCoreApplication::installTranslator(translator());
    shown = language;
}

QString LanguageChoice::language() const
{
    return shown;
}

QString LanguageChoice::preference() const
{
    return known(QSettings().value(QLatin1String(SettingsKey)).toString());
}

bool LanguageChoice::choose(const QString &preference)
{
    // Only the exact codes pass: "en-GB" is refused because known() shortens it to "en".
    if (!preference.isEmpty() && known(preference) != preference)
        return false;
    QSettings settings;
    if (preference.isEmpty())
        settings.remove(QLatin1String(SettingsKey));
    else
        settings.setValue(QLatin1String(SettingsKey), preference);
    // The empty pinned value lets the player's choice win over the environment until the next
    // start.
    load(resolve(QString(), preference, QLocale::system().uiLanguages()));
    if (QQmlEngine *engine = qmlEngine(this))
        engine->retranslate();
    emit languageChanged();
    return true;
}
