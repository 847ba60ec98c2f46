// The language of the texts: which one is chosen from the environment, the
// stored setting and the system, the translation loaded for it, and the
// settings screen's choice redrawing the views' texts at once.
#include "LanguageChoice.h"

#include <QCoreApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QSettings>
#include <QStandardPaths>
#include <QtTest>

// Checks the language choice at three levels: resolve() on plain values, the translation installed
// at startup, and QML bindings that follow choose(). The environment variable and the settings are
// shared by the whole process, so init() clears both before each case. It does not touch a
// translation already loaded, so the tests that read texts call installForApplication()
// themselves, after preparing what it reads.
class TestLanguageChoice : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void resolve_data();
    void resolve();
    void startupLoadsTheTranslation_data();
    void startupLoadsTheTranslation();
    void choiceIsStoredAndRedrawsTheViews();
    void unknownChoiceIsRefused();
};

// A text of the welcome screen, as the views ask for it.
static QString signIn()
{
    // The French text is itself the lookup key: translate() returns it unchanged when no loaded
    // translation has an entry for it.
    return QCoreApplication::translate("WelcomeScreen", "Se connecter");
}

void TestLanguageChoice::initTestCase()
{
    QStandardPaths::setTestModeEnabled(true);
    // A QSettings made without arguments finds its store by these two names, so they are set
    // before init() first clears it; the clearing then stays within the test's own settings.
    QCoreApplication::setOrganizationName(QStringLiteral("TarmivoTest"));
    QCoreApplication::setApplicationName(QStringLiteral("LanguageChoiceTest"));
}

// Qt Test runs this before each data row too. Otherwise the "fr" pinned by "french from the
// environment" would still beat the stored "en" of the row after it.
void TestLanguageChoice::init()
{
    QSettings().clear();
    qunsetenv(LanguageChoice::EnvironmentVariable);
}

void TestLanguageChoice::resolve_data()
{
    QTest::addColumn<QString>("pinned");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QStringList>("system");
    QTest::addColumn<QString>("expected");
    const QStringList english{QStringLiteral("en-GB"), QStringLiteral("en")};
    const QStringList french{QStringLiteral("fr-FR")};
    QTest::newRow("english system") << "" << "" << english << "en";
    QTest::newRow("french system") << "" << "" << french << "fr";
    // "C" names no language, and "de-DE" in the next row none that is known; both end at the
    // fallback, "fr".
    QTest::newRow("C locale") << "" << "" << QStringList{QStringLiteral("C")} << "fr";
    QTest::newRow("no known language") << "" << "" << QStringList{QStringLiteral("de-DE")} << "fr";
    // "de-DE" is passed over, "en-US" gives "en", and the "fr" behind it no longer counts.
    QTest::newRow("first known language wins")
        << "" << "" << QStringList{QStringLiteral("de-DE"), QStringLiteral("en-US"), QStringLiteral("fr")} << "en";
    QTest::newRow("stored beats system") << "" << "fr" << english << "fr";
    QTest::newRow("pinned beats stored") << "en" << "fr" << french << "en";
    QTest::newRow("pinned french on an english machine") << "fr" << "" << english << "fr";
    QTest::newRow("locale spelling") << "en_US.UTF-8" << "" << french << "en";
    // The unknown pin is ignored rather than turned into the French fallback: nothing is stored,
    // so the system list decides and gives "en".
    QTest::newRow("unknown pin falls through") << "de" << "" << english << "en";
}

void TestLanguageChoice::resolve()
{
    QFETCH(QString, pinned);
    QFETCH(QString, stored);
    QFETCH(QStringList, system);
    QFETCH(QString, expected);
    // All three sources are passed in, so the result does not depend on the machine running the
    // test.
    QCOMPARE(LanguageChoice::resolve(pinned, stored, system), expected);
}

void TestLanguageChoice::startupLoadsTheTranslation_data()
{
    QTest::addColumn<QString>("pinned");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("text");
    QTest::newRow("english from the environment") << "en" << "" << "en" << "Sign in";
    QTest::newRow("french from the environment") << "fr" << "en" << "fr" << "Se connecter";
    QTest::newRow("english from the settings") << "" << "en" << "en" << "Sign in";
}

void TestLanguageChoice::startupLoadsTheTranslation()
{
    QFETCH(QString, pinned);
    QFETCH(QString, stored);
    QFETCH(QString, shown);
    QFETCH(QString, text);
    // An empty column means the source is absent, so nothing is written for it. Both sources must
    // be in place before installForApplication() is called.
    if (!pinned.isEmpty())
        qputenv(LanguageChoice::EnvironmentVariable, pinned.toUtf8());
    if (!stored.isEmpty())
        QSettings().setValue(QLatin1String(LanguageChoice::SettingsKey), stored);
    LanguageChoice::installForApplication();
    // The object asked is a new one, made after the installation, so the language in use must be
    // known without keeping an instance.
    QCOMPARE(LanguageChoice().language(), shown);
    QCOMPARE(signIn(), text);
}

void TestLanguageChoice::choiceIsStoredAndRedrawsTheViews()
{
    // Pinning French gives the same first text on every machine. The pin stays set below, yet
    // choose("en") must still change the texts.
    qputenv(LanguageChoice::EnvironmentVariable, "fr");
    LanguageChoice::installForApplication();
    QQmlEngine engine;
    QQmlComponent component(&engine);
    // "text" is a binding that choose() never assigns, so a new value shows that the engine
    // evaluated it again. The choose() wrapper lets the test reach the QML singleton through
    // invokeMethod().
    component.setData(R"(
        import QtQuick
        import Coinche.App
        QtObject {
            readonly property string text: qsTranslate("WelcomeScreen", "Se connecter")
            function choose(code) { return LanguageChoice.choose(code) }
            readonly property string preference: LanguageChoice.preference
        })", QUrl(QStringLiteral("qrc:/choice.qml")));
    // Declared after the engine, the view is destroyed before it. create() gives null when the QML
    // does not load, and the next line then prints the reason.
    QScopedPointer<QObject> view(component.create());
    QVERIFY2(view, qPrintable(component.errorString()));
    QCOMPARE(view->property("text").toString(), QStringLiteral("Se connecter"));

    QVariant accepted;
    // A QML function without declared types takes and returns QVariant, so the argument and the
    // result must be passed as such.
    QMetaObject::invokeMethod(view.get(), "choose", Q_RETURN_ARG(QVariant, accepted), Q_ARG(QVariant, "en"));
    QVERIFY(accepted.toBool());
    QCOMPARE(view->property("text").toString(), QStringLiteral("Sign in"));
    QCOMPARE(view->property("preference").toString(), QStringLiteral("en"));
    QCOMPARE(QSettings().value(QLatin1String(LanguageChoice::SettingsKey)).toString(), QStringLiteral("en"));

    QMetaObject::invokeMethod(view.get(), "choose", Q_RETURN_ARG(QVariant, accepted), Q_ARG(QVariant, "fr"));
    // Going back to French shows that the English translation no longer answers.
    QCOMPARE(view->property("text").toString(), QStringLiteral("Se connecter"));

    // The system's language: the setting goes, and a French or C test
    // machine shows French again.
    QMetaObject::invokeMethod(view.get(), "choose", Q_RETURN_ARG(QVariant, accepted), Q_ARG(QVariant, ""));
    QVERIFY(!QSettings().contains(QLatin1String(LanguageChoice::SettingsKey)));
    QCOMPARE(view->property("preference").toString(), QString());
}

void TestLanguageChoice::unknownChoiceIsRefused()
{
    LanguageChoice choice;
    QSignalSpy changed(&choice, &LanguageChoice::languageChanged);
    QVERIFY(!choice.choose(QStringLiteral("de")));
    // resolve() reduces a system's "en-GB" to "en", but choose() takes only the exact code.
    QVERIFY(!choice.choose(QStringLiteral("en-GB")));
    QCOMPARE(changed.size(), 0);
    // init() emptied the settings, so a key found here could only come from a refused choice.
    QVERIFY(!QSettings().contains(QLatin1String(LanguageChoice::SettingsKey)));
}

QTEST_MAIN(TestLanguageChoice)
#include "tst_languagechoice.moc"
