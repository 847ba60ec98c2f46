// The client's command line on each platform plugin: X11's plugin consumes
// "-name"/"--name" before the client's parser sees it, so the options go
// through ProtectedArguments. Each case runs in a child process (one
// application object per process) on the platform the case names.
#include "LaunchOptions.h"
#include "ProtectedArguments.h"

#include <QCommandLineParser>
#include <QGuiApplication>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QtTest>

#include <cstdio>

namespace {
constexpr char childMode[] = "COINCHE_ARGS_CHILD";

// In the child: build the application the way main() does (or from main's
// own argv when asked), parse, print the values as JSON and quit.
int runChild(int argc, char **argv)
{
    const bool unprotected = qEnvironmentVariable(childMode) == QLatin1String("raw");
    ProtectedArguments protectedArguments(argc, argv);
    int rawArgc = argc;
    QGuiApplication app(unprotected ? rawArgc : protectedArguments.argc(),
                        unprotected ? argv : protectedArguments.argv());
    QCommandLineParser parser;
    const LaunchOptions options = parseLaunchOptions(parser, QCoreApplication::arguments());
    const QJsonObject values{{"name", options.playerName}, {"email", options.email},
                             {"avatar", options.avatar}, {"password", options.password},
                             {"noAutoLogin", options.disableAutoLogin},
                             {"platform", QGuiApplication::platformName()}};
    std::fputs(QJsonDocument(values).toJson(QJsonDocument::Compact).constData(), stdout);
    return 0;
}

QJsonObject runAsChild(const QString &platform, const QStringList &arguments, bool unprotected = false)
{
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QString::fromLatin1(childMode), unprotected ? QStringLiteral("raw") : QStringLiteral("1"));
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), platform);
    child.setProcessEnvironment(environment);
    child.start(QCoreApplication::applicationFilePath(), arguments);
    if (!child.waitForFinished(20000) || child.exitCode() != 0) {
        qWarning().noquote() << "child failed:" << child.readAllStandardError();
        return {};
    }
    return QJsonDocument::fromJson(child.readAllStandardOutput()).object();
}
} // namespace

class TestPlatformArguments : public QObject
{
    Q_OBJECT
private slots:
    void optionsReachTheClient_data();
    void optionsReachTheClient();
    void x11TakesTheNameWithoutProtection();
};

void TestPlatformArguments::optionsReachTheClient_data()
{
    QTest::addColumn<QString>("platform");
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("email");
    QTest::addColumn<QString>("avatar");

    for (const char *platform : {"xcb", "offscreen"}) {
        const QString p = QString::fromLatin1(platform);
        QTest::addRow("%s long options", platform)
            << p << QStringList{"--name", "Alice", "--email", "alice@example.org", "--avatar", "avataaars7.svg"}
            << "Alice" << "alice@example.org" << "avataaars7.svg";
        QTest::addRow("%s short options", platform)
            << p << QStringList{"-n", "Bruno", "-e", "b@example.org", "-a", "avataaars3.svg"}
            << "Bruno" << "b@example.org" << "avataaars3.svg";
        QTest::addRow("%s joined values", platform)
            << p << QStringList{"--name=Chloé", "--avatar=avataaars9.svg"}
            << "Chloé" << "" << "avataaars9.svg";
        // A name that looks like an option is still the name's value.
        QTest::addRow("%s name like an option", platform)
            << p << QStringList{"--name", "-display", "--email", "d@example.org"}
            << "-display" << "d@example.org" << "avataaars1.svg";
    }
}

void TestPlatformArguments::optionsReachTheClient()
{
    QFETCH(QString, platform);
    QFETCH(QStringList, arguments);
    const QJsonObject values = runAsChild(platform, arguments);
    QCOMPARE(values.value("platform").toString(), platform);
    QTEST(values.value("name").toString(), "name");
    QTEST(values.value("email").toString(), "email");
    QTEST(values.value("avatar").toString(), "avatar");
}

// The fault this guards against: with main's arguments as they come, the X11
// plugin keeps the name for itself and the player gets a random guest name.
void TestPlatformArguments::x11TakesTheNameWithoutProtection()
{
    const QJsonObject values = runAsChild(QStringLiteral("xcb"), {"--name", "Alice"}, true);
    QCOMPARE(values.value("platform").toString(), QStringLiteral("xcb"));
    QVERIFY2(values.value("name").toString() != QLatin1String("Alice"),
             "Qt's X11 plugin no longer consumes --name: the protection may go");
    QVERIFY(values.value("name").toString().startsWith(QLatin1String("Joueur")));
}

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsSet(childMode))
        return runChild(argc, argv);
    QCoreApplication app(argc, argv);
    TestPlatformArguments test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_platformarguments.moc"
