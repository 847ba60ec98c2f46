// One table of JSON members for the one integer test both sides use: the
// client's reader gives its default for anything but a whole int, the
// server's refuses it, and both read the same whole values.
#include "JsonFields.h"
#include "RequestFields.h"

#include <coinche/json_integer.h>

#include <QtTest>

#include <limits>

// Runs one table of JSON values through the shared integer test, then the client's readers, then
// the server's. Qt Test calls the data slot first and runs the checking slot once per row. Each
// row says whether its value counts as a whole int and which int must come out, so all the readers
// are held to the same verdict.
class TestWireJsonInteger : public QObject
{
    Q_OBJECT

private slots:
    void readers_data()
    {
        QTest::addColumn<QJsonValue>("value");
        QTest::addColumn<bool>("whole");
        // Compared only when "whole" is true; the refused rows carry 0 as a filler.
        QTest::addColumn<int>("expected");

        // A double holds both int limits exactly, so adding or subtracting 1 below gives exactly
        // 2147483648 and -2147483649, the nearest whole values outside the range.
        const double intMax = std::numeric_limits<int>::max();
        const double intMin = std::numeric_limits<int>::min();
        QTest::newRow("zero") << QJsonValue(0) << true << 0;
        QTest::newRow("negative zero") << QJsonValue(-0.0) << true << 0;
        QTest::newRow("positive") << QJsonValue(42) << true << 42;
        QTest::newRow("negative") << QJsonValue(-3) << true << -3;
        QTest::newRow("whole double") << QJsonValue(7.0) << true << 7;
        QTest::newRow("int max") << QJsonValue(intMax) << true << std::numeric_limits<int>::max();
        QTest::newRow("int min") << QJsonValue(intMin) << true << std::numeric_limits<int>::min();
        QTest::newRow("half") << QJsonValue(3.5) << false << 0;
        QTest::newRow("negative fraction") << QJsonValue(-0.5) << false << 0;
        // Truncating or rounding this would give 0, so a reader must notice the fraction itself.
        QTest::newRow("tiny fraction") << QJsonValue(1e-300) << false << 0;
        QTest::newRow("just above int max") << QJsonValue(intMax + 1) << false << 0;
        QTest::newRow("just below int min") << QJsonValue(intMin - 1) << false << 0;
        QTest::newRow("huge") << QJsonValue(1e10) << false << 0;
        QTest::newRow("64-bit integer") << QJsonValue(qint64(1) << 40) << false << 0;
        QTest::newRow("infinity") << QJsonValue(std::numeric_limits<double>::infinity()) << false << 0;
        QTest::newRow("nan") << QJsonValue(std::numeric_limits<double>::quiet_NaN()) << false << 0;
        QTest::newRow("digit string") << QJsonValue(QStringLiteral("3")) << false << 0;
        QTest::newRow("boolean") << QJsonValue(true) << false << 0;
        QTest::newRow("null") << QJsonValue(QJsonValue::Null) << false << 0;
        QTest::newRow("array") << QJsonValue(QJsonArray{1}) << false << 0;
        QTest::newRow("object") << QJsonValue(QJsonObject{{QStringLiteral("n"), 1}}) << false << 0;
        QTest::newRow("missing") << QJsonValue(QJsonValue::Undefined) << false << 0;
    }

    void readers()
    {
        QFETCH(QJsonValue, value);
        QFETCH(bool, whole);
        QFETCH(int, expected);

        const std::optional<int> read = coinche::wire::wholeInt(value);
        // QCOMPARE leaves the slot on a mismatch, so the dereference below is reached only when
        // there is a value.
        QCOMPARE(read.has_value(), whole);
        if (whole)
            QCOMPARE(*read, expected);

        // The client: the whole value, or the caller's default.
        constexpr int fallback = -77;
        // No row expects -77, so a default cannot pass for a value read: 3.5 must give -77, and 42
        // must give 42.
        QCOMPARE(jsonfield::toInt(value, fallback), whole ? expected : fallback);
        QJsonObject message;
        // The undefined row leaves the object empty, which tests an absent member; the null row
        // does insert one.
        if (!value.isUndefined())
            message.insert(QStringLiteral("n"), value);
        QCOMPARE(jsonfield::readInt(message, QLatin1String("n"), fallback), whole ? expected : fallback);
        // Without a caller's default, a refused value reads as 0.
        QCOMPARE(jsonfield::readInt(message, QLatin1String("n")), whole ? expected : 0);

        // The server: the whole value, or a refusal.
        const std::optional<int> field = fields::integer(message, "n");
        QCOMPARE(field.has_value(), whole);
        if (whole)
            QCOMPARE(*field, expected);
    }
};

// Needs no display, as only a core application is created.
QTEST_GUILESS_MAIN(TestWireJsonInteger)
#include "tst_wire_json_integer.moc"
