// The AudioSettings and DisplaySettings singletons against a private
// settings store: defaults when empty, saves written through to the store,
// and values found again by a fresh engine (a restart of the program).
#include <QCoreApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QSettings>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtQml/qqmlextensionplugin.h>
#include <QtTest>
#include <memory>

// The views' module imports the application's state from Coinche.App and
// the game's tables (the banners' tiers) from Coinche.Game.
Q_IMPORT_QML_PLUGIN(Coinche_AppPlugin)
Q_IMPORT_QML_PLUGIN(Coinche_GamePlugin)

namespace {

// One run of the view layer: an engine and the two singletons it created.
class PreferencesSession
{
public:
    PreferencesSession()
    {
        // Import paths have to be in place before setData() compiles the text: `import qml` is
        // looked up below them, the first giving qrc:/qml.
        engine.addImportPath(QStringLiteral("qrc:/"));
        engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
        QQmlComponent component(&engine);
        // QML singletons are built per engine and on demand, so this small object binds both to
        // properties, which gives C++ a way to reach them.
        component.setData("import QtQml\nimport qml\n"
                          "QtObject {\n"
                          "    readonly property QtObject audio: AudioSettings\n"
                          "    readonly property QtObject display: DisplaySettings\n"
                          "}\n",
                          QUrl());
        // A failed load leaves root null instead of stopping here; singleton() then returns null
        // and the caller's QVERIFY fails.
        root.reset(component.create());
        if (!root)
            qWarning() << component.errors();
    }

    QObject *singleton(const QString &name) const
    {
        if (!root)
            return nullptr;
        // Any name other than AudioSettings selects the display singleton, so a misspelt name is
        // not reported.
        const char *holder = name == QLatin1String("AudioSettings") ? "audio" : "display";
        // The object belongs to this session's engine, so the pointer must not be used after the
        // session ends.
        return root->property(holder).value<QObject *>();
    }

private:
    // Declared before root so that it is destroyed after it: the QML object must not outlive its
    // engine.
    QQmlEngine engine;
    std::unique_ptr<QObject> root;
};

// Reads through a new QSettings, which shares pending changes with others on the same file in this
// process. A value found here may therefore not be on disk yet.
QVariant storedValue(const QString &key)
{
    return QSettings().value(key);
}

}

class TestPreferences : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void defaultsWithAnEmptyStore_data();
    void defaultsWithAnEmptyStore();
    void saveWritesStoreThenLiveValue_data();
    void saveWritesStoreThenLiveValue();
    void savedValueSurvivesARestart_data();
    void savedValueSurvivesARestart();

private:
    // Kept out of the slots section, otherwise Qt Test would run it as a test of its own.
    void preferenceColumns();

    QTemporaryDir settingsDir;
};

// The path and both names must be set before the first default-constructed QSettings, which init()
// makes. They also determine the file that savedValueSurvivesARestart() opens.
void TestPreferences::initTestCase()
{
    QVERIFY(settingsDir.isValid());
    QStandardPaths::setTestModeEnabled(true);
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settingsDir.path());
    QCoreApplication::setOrganizationName("Tarmivo");
    QCoreApplication::setApplicationName("CoinchePelmarin");
}

// Runs before each data row, so no row sees what the previous one saved; sync() carries the
// clearing to the file too.
void TestPreferences::init()
{
    QSettings store;
    store.clear();
    store.sync();
}

void TestPreferences::preferenceColumns()
{
    QTest::addColumn<QString>("singleton");
    QTest::addColumn<QByteArray>("property");
    QTest::addColumn<QByteArray>("saveFunction");
    QTest::addColumn<QString>("storeKey");
    QTest::addColumn<bool>("defaultValue");

    QTest::newRow("music") << "AudioSettings" << QByteArray("musicEnabled")
                           << QByteArray("saveMusicEnabled") << "Audio/storedMusicEnabled" << true;
    QTest::newRow("effects") << "AudioSettings" << QByteArray("effectsEnabled")
                             << QByteArray("saveEffectsEnabled") << "Audio/storedEffectsEnabled"
                             << true;
    // The one row whose default is false; with it, the tests save away from a default in both
    // directions.
    QTest::newRow("strong cards left")
        << "DisplaySettings" << QByteArray("strongCardsLeft") << QByteArray("saveStrongCardsLeft")
        << "Display/storedStrongCardsLeft" << false;
    QTest::newRow("anticlockwise play")
        << "DisplaySettings" << QByteArray("antiClockwisePlay")
        << QByteArray("saveAntiClockwisePlay") << "Display/storedAntiClockwisePlay" << true;
}

void TestPreferences::defaultsWithAnEmptyStore_data() { preferenceColumns(); }

void TestPreferences::defaultsWithAnEmptyStore()
{
    QFETCH(QString, singleton);
    QFETCH(QByteArray, property);
    QFETCH(bool, defaultValue);

    PreferencesSession session;
    QObject *preferences = session.singleton(singleton);
    QVERIFY(preferences);
    QCOMPARE(preferences->property(property).toBool(), defaultValue);
}

void TestPreferences::saveWritesStoreThenLiveValue_data() { preferenceColumns(); }

void TestPreferences::saveWritesStoreThenLiveValue()
{
    QFETCH(QString, singleton);
    QFETCH(QByteArray, property);
    QFETCH(QByteArray, saveFunction);
    QFETCH(QString, storeKey);
    QFETCH(bool, defaultValue);

    PreferencesSession session;
    QObject *preferences = session.singleton(singleton);
    QVERIFY(preferences);
    // The leading "2" is what the SIGNAL() macro would add; the macro can't be used because the
    // property name is only known at run time.
    QSignalSpy changed(preferences, QByteArray("2" + property + "Changed()").constData());
    QVERIFY(changed.isValid());

    // Away from the default and back: store and live value agree each time.
    for (const bool value : {!defaultValue, defaultValue}) {
        // The call is matched on argument type, so the save function must declare its parameter as
        // bool; otherwise invokeMethod() returns false.
        QVERIFY(QMetaObject::invokeMethod(preferences, saveFunction.constData(),
                                          Q_ARG(bool, value)));
        // Checked apart from the value because a missing key also reads as false: for "music",
        // whose first save is false, the comparison alone would pass with nothing stored.
        QVERIFY2(storedValue(storeKey).isValid(), "the save did not reach the store");
        QCOMPARE(storedValue(storeKey).toBool(), value);
        QCOMPARE(preferences->property(property).toBool(), value);
    }
    // Both saves change the value, so one signal each: a missing or repeated notification fails
    // here.
    QCOMPARE(changed.count(), 2);
}

void TestPreferences::savedValueSurvivesARestart_data() { preferenceColumns(); }

void TestPreferences::savedValueSurvivesARestart()
{
    QFETCH(QString, singleton);
    QFETCH(QByteArray, property);
    QFETCH(QByteArray, saveFunction);
    QFETCH(QString, storeKey);
    QFETCH(bool, defaultValue);

    {
        // The inner scope destroys the first engine and its singletons before the file is read.
        PreferencesSession first;
        QObject *preferences = first.singleton(singleton);
        QVERIFY(preferences);
        QVERIFY(QMetaObject::invokeMethod(preferences, saveFunction.constData(),
                                          Q_ARG(bool, !defaultValue)));
    }
    // A restart keeps only what reached the disk.
    QFile file(settingsDir.filePath("Tarmivo/CoinchePelmarin.conf"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray onDisk = file.readAll();
    // For "Audio/storedMusicEnabled" this looks for the group line [Audio], and the next check for
    // storedMusicEnabled=false, the opposite of its default true.
    QVERIFY2(onDisk.contains('[' + storeKey.section('/', 0, 0).toUtf8() + ']'), onDisk.constData());
    QVERIFY2(onDisk.contains(storeKey.section('/', 1).toUtf8() + '='
                             + (defaultValue ? "false" : "true")),
             onDisk.constData());

    PreferencesSession second;
    QObject *preferences = second.singleton(singleton);
    QVERIFY(preferences);
    // The opposite of the default can only come from the store, not from a singleton starting
    // afresh.
    QCOMPARE(preferences->property(property).toBool(), !defaultValue);
}

QTEST_MAIN(TestPreferences)
#include "tst_preferences.moc"
