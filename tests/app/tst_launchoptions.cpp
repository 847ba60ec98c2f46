/*
 * Checks how parseLaunchOptions turns an argument list into a LaunchOptions value: the defaults
 * when nothing is given, then long, short and accented forms from a data table. Each case uses a
 * fresh QCommandLineParser, so no option carries over from one row to the next. The generator of
 * guest names is also called directly, because a single parse cannot show that the names vary.
 */
#include "LaunchOptions.h"

#include <QCommandLineParser>
#include <QRegularExpression>
#include <QSet>
#include <QtTest>

class TestLaunchOptions : public QObject
{
    Q_OBJECT
private slots:
    void noArguments();
    void givenValues_data();
    void givenValues();
    void guestNamesVary();
};

void TestLaunchOptions::noArguments()
{
    QCommandLineParser parser;
    const LaunchOptions options = parseLaunchOptions(parser, {QStringLiteral("coinche")});
    // Accepts Joueur0 to Joueur999 without leading zeros: Joueur7 matches, Joueur07 and Joueur1000
    // do not.
    QVERIFY2(QRegularExpression(QStringLiteral("^Joueur(0|[1-9][0-9]{0,2})$"))
                 .match(options.playerName).hasMatch(),
             qPrintable(options.playerName));
    QCOMPARE(options.email, QString());
    QCOMPARE(options.password, QString());
    QCOMPARE(options.avatar, QStringLiteral("avataaars1.svg"));
    QCOMPARE(options.disableAutoLogin, false);
}

void TestLaunchOptions::givenValues_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("email");
    QTest::addColumn<QString>("password");
    QTest::addColumn<QString>("avatar");
    QTest::addColumn<bool>("noAutoLogin");

    // The space in the password tests that one list entry stays one value; no shell splits the
    // arguments here.
    QTest::newRow("long names")
        << QStringList{"coinche", "--name", "Alice", "--email", "a@b.fr", "--password",
                       "s3cr et", "--avatar", "avataaars7.svg", "--no-autologin"}
        << "Alice" << "a@b.fr" << "s3cr et" << "avataaars7.svg" << true;
    QTest::newRow("short names")
        << QStringList{"coinche", "-n", "Bob", "-e", "b@c.fr", "-p", "pw", "-a", "avataaars2.svg"}
        << "Bob" << "b@c.fr" << "pw" << "avataaars2.svg" << false;
    // Uses the --name=value form and leaves out the password and avatar, so the row also expects
    // an empty password and the default avatar.
    QTest::newRow("accents kept")
        << QStringList{"coinche", "--name=Zoé", "--email=zoé@exemple.fr"}
        << "Zoé" << "zoé@exemple.fr" << "" << "avataaars1.svg" << false;
}

void TestLaunchOptions::givenValues()
{
    QFETCH(QStringList, arguments);
    QCommandLineParser parser;
    const LaunchOptions options = parseLaunchOptions(parser, arguments);
    // QTEST compares with the named column of the current row, so these names must match those
    // added in givenValues_data.
    QTEST(options.playerName, "name");
    QTEST(options.email, "email");
    QTEST(options.password, "password");
    QTEST(options.avatar, "avatar");
    QTEST(options.disableAutoLogin, "noAutoLogin");
}

void TestLaunchOptions::guestNamesVary()
{
    QSet<QString> names;
    for (int i = 0; i < 20; ++i)
        names.insert(randomGuestName());
    // Twenty draws out of a thousand names: a repeated single name means the
    // generator is not random.
    QVERIFY(names.size() > 1);
}

QTEST_GUILESS_MAIN(TestLaunchOptions)
#include "tst_launchoptions.moc"
