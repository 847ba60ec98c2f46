// Runs the real client executable with command lines that end before any
// window opens.
#include <QProcess>
#include <QtTest>

// Each case starts the built client as a child process through runClient(), then checks how it
// exited and what it wrote to one output stream. The cases share no state: each has its own
// QProcess, and a language is set in the child's environment only, so they can run in any order.
class TestClientCommandLine : public QObject
{
    Q_OBJECT
private slots:
    void helpPrintsUsage();
    void helpFollowsTheLanguage();
    void versionPrintsTheVersion();
    void unknownOptionIsRefused();
};

// Returns after the child ends or 20 seconds pass, without telling which; the caller owns the
// process and reads its exit and output.
static QProcess *runClient(const QStringList &arguments, const QString &language = QString())
{
    auto *process = new QProcess;
    if (!language.isEmpty()) {
        // setProcessEnvironment() replaces the whole environment, so the variable is added to a
        // copy of the current one. With no language given, the child simply inherits what the test
        // runner has.
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("COINCHE_LANGUAGE"), language);
        process->setProcessEnvironment(environment);
    }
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
    // Fragments are searched for, so the order and spacing of the help may change. The
    // descriptions are expected in French with the language left to the inherited environment.
    for (const char *expected : {"Coinche Game Client", "-n, --name <playerName>", "Nom du joueur",
                                 "-e, --email <email>", "Email pour connexion automatique",
                                 "-p, --password <password>",
                                 "Mot de passe pour connexion automatique",
                                 "-a, --avatar <avatar>", "Avatar pour connexion automatique",
                                 "--no-autologin", "-h, --help", "-v, --version"}) {
        QVERIFY2(out.contains(QString::fromUtf8(expected)), expected);
    }
}

void TestClientCommandLine::helpFollowsTheLanguage()
{
    // The translation is loaded before the options are described.
    QScopedPointer<QProcess> process(runClient({QStringLiteral("--help")}, QStringLiteral("en")));
    QCOMPARE(process->exitCode(), 0);
    const QString out = QString::fromUtf8(process->readAllStandardOutput());
    for (const char *expected : {"-n, --name <playerName>", "Player name", "E-mail for automatic sign-in",
                                 "Password for automatic sign-in", "Avatar for automatic sign-in",
                                 "Do not sign in automatically"}) {
        QVERIFY2(out.contains(QString::fromUtf8(expected)), expected);
    }
    // Finding the English texts would not rule out a help that shows both languages.
    QVERIFY(!out.contains(QStringLiteral("Nom du joueur")));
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
    // A crash could also leave a non-zero code, so the normal exit is checked first.
    QCOMPARE(process->exitStatus(), QProcess::NormalExit);
    QVERIFY(process->exitCode() != 0);
    // Only the option's name is looked for, as the wording around it may vary.
    QVERIFY(QString::fromUtf8(process->readAllStandardError()).contains(QStringLiteral("colour")));
}

QTEST_GUILESS_MAIN(TestClientCommandLine)
#include "tst_clientcommandline.moc"
