// Runs the real client executable with command lines that end before any
// window opens.
#include <QProcess>
#include <QtTest>

class TestClientCommandLine : public QObject
{
    Q_OBJECT
private slots:
    void helpPrintsUsage();
    void versionPrintsTheVersion();
    void unknownOptionIsRefused();
};

static QProcess *runClient(const QStringList &arguments)
{
    auto *process = new QProcess;
    process->start(QStringLiteral(CLIENT_EXECUTABLE), arguments);
    process->waitForFinished(20000);
    return process;
}

void TestClientCommandLine::helpPrintsUsage()
{
    QScopedPointer<QProcess> process(runClient({QStringLiteral("--help")}));
    QCOMPARE(process->exitStatus(), QProcess::NormalExit);
    QCOMPARE(process->exitCode(), 0);
    const QString out = QString::fromUtf8(process->readAllStandardOutput());
    for (const char *expected : {"Coinche Game Client", "-n, --name <playerName>", "Nom du joueur",
                                 "-e, --email <email>", "Email pour connexion automatique",
                                 "-p, --password <password>",
                                 "Mot de passe pour connexion automatique",
                                 "-a, --avatar <avatar>", "Avatar pour connexion automatique",
                                 "--no-autologin", "-h, --help", "-v, --version"}) {
        QVERIFY2(out.contains(QString::fromUtf8(expected)), expected);
    }
}

void TestClientCommandLine::versionPrintsTheVersion()
{
    QScopedPointer<QProcess> process(runClient({QStringLiteral("--version")}));
    QCOMPARE(process->exitStatus(), QProcess::NormalExit);
    QCOMPARE(process->exitCode(), 0);
    QCOMPARE(QString::fromUtf8(process->readAllStandardOutput()).trimmed(),
             QStringLiteral("CoinchePelmarin " COINCHE_VERSION));
}

void TestClientCommandLine::unknownOptionIsRefused()
{
    QScopedPointer<QProcess> process(runClient({QStringLiteral("--colour"), QStringLiteral("red")}));
    QCOMPARE(process->exitStatus(), QProcess::NormalExit);
    QVERIFY(process->exitCode() != 0);
    QVERIFY(QString::fromUtf8(process->readAllStandardError()).contains(QStringLiteral("colour")));
}

QTEST_GUILESS_MAIN(TestClientCommandLine)
#include "tst_clientcommandline.moc"
