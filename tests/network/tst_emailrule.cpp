// The client's e-mail check is the server's: the same addresses pass.
#include "EmailRule.h"

#include <QtTest>

// Runs one address per data row through the static EmailRule::accepts and compares its verdict
// with the row's flag; the rows cover the shape of the local part and domain, forbidden characters
// and the total length.
class TestEmailRule : public QObject
{
    Q_OBJECT
private slots:
    void accepts_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("plain") << "lea@exemple.fr" << true;
        QTest::newRow("subdomain and plus") << "lea+jeu@mail.exemple.co.uk" << true;
        QTest::newRow("digits and hyphen in the domain") << "a1@ex-emple2.io" << true;
        QTest::newRow("empty") << "" << false;
        QTest::newRow("no at sign") << "lea.exemple.fr" << false;
        QTest::newRow("two at signs") << "le@a@exemple.fr" << false;
        QTest::newRow("empty local part") << "@exemple.fr" << false;
        QTest::newRow("no dot in the domain") << "lea@exemple" << false;
        QTest::newRow("one-letter last label") << "lea@exemple.f" << false;
        QTest::newRow("empty domain label") << "lea@exemple..fr" << false;
        // What the settings screen's own check used to let through.
        QTest::newRow("space") << "lea dupont@exemple.fr" << false;
        QTest::newRow("underscore in the domain") << "lea@exem_ple.fr" << false;
        // The text ends in a well-formed address, so a check that matched only part of the input
        // would pass it.
        QTest::newRow("header characters") << "lea\r\nBcc: x@exemple.fr" << false;
        QTest::newRow("angle brackets") << "<lea>@exemple.fr" << false;
        // In many regex dialects "$" also matches just before a final newline, so a pattern
        // anchored that way would let this one through.
        QTest::newRow("trailing newline") << "lea@exemple.fr\n" << false;
        // 254 characters at most.
        QTest::newRow("254 characters") << QString(QString(241, u'a') + "@exemple.fr").leftJustified(254, u'r') << true;
        // 241 letters plus the 11 of "@exemple.fr" make 252; the padding lengthens the last label
        // by two "r" for 254, by three for 255.
        QTest::newRow("255 characters") << QString(QString(241, u'a') + "@exemple.fr").leftJustified(255, u'r') << false;
    }
    void accepts()
    {
        QFETCH(QString, address);
        QFETCH(bool, accepted);
        QCOMPARE(EmailRule::accepts(address), accepted);
    }
};

QTEST_GUILESS_MAIN(TestEmailRule)
#include "tst_emailrule.moc"
