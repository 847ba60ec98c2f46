// Whether sound can be played, from the machine's audio outputs: a list of
// outputs the test decides on, changed as a device is plugged in or out.
#include "AudioAvailability.h"

#include <QPointer>
#include <QSignalSpy>
#include <QtTest>

namespace {

class ListedOutputs : public AudioOutputs
{
public:
    ListedOutputs(int count, bool hasDefault) : count_(count), default_(hasDefault) {}

    int outputCount() const override { return count_; }
    bool hasDefaultOutput() const override { return default_; }

    void change(int count, bool hasDefault)
    {
        count_ = count;
        default_ = hasDefault;
        emit outputsChanged();
    }

private:
    int count_;
    bool default_;
};

// One state of the machine's list: how many outputs, and whether one of
// them is the default.
struct Outputs
{
    int count;
    bool hasDefault;
};

}

Q_DECLARE_METATYPE(QList<Outputs>)

class TestAudioAvailability : public QObject
{
    Q_OBJECT

private slots:
    void followsTheOutputs_data();
    void followsTheOutputs();
    void otherOutputsReplaceTheFirst();
};

void TestAudioAvailability::followsTheOutputs_data()
{
    QTest::addColumn<QList<Outputs>>("states");       // the first at creation, then each change
    QTest::addColumn<QList<bool>>("available");       // after each state
    QTest::addColumn<int>("notifications");

    QTest::newRow("no device") << QList<Outputs>{{0, false}} << QList<bool>{false} << 0;
    QTest::newRow("one device") << QList<Outputs>{{1, true}} << QList<bool>{true} << 0;
    QTest::newRow("outputs but no default") << QList<Outputs>{{2, false}} << QList<bool>{false} << 0;
    QTest::newRow("one appearing") << QList<Outputs>{{0, false}, {1, true}} << QList<bool>{false, true} << 1;
    QTest::newRow("one disappearing") << QList<Outputs>{{1, true}, {0, false}} << QList<bool>{true, false} << 1;
    QTest::newRow("a second one changes nothing")
        << QList<Outputs>{{1, true}, {2, true}, {1, true}} << QList<bool>{true, true, true} << 0;
    QTest::newRow("plugged in and out again")
        << QList<Outputs>{{0, false}, {1, true}, {0, false}, {1, true}}
        << QList<bool>{false, true, false, true} << 3;
    QTest::newRow("a change that is not one") << QList<Outputs>{{0, false}, {0, false}} << QList<bool>{false, false} << 0;
}

void TestAudioAvailability::followsTheOutputs()
{
    QFETCH(QList<Outputs>, states);
    QFETCH(QList<bool>, available);
    QFETCH(int, notifications);

    auto *outputs = new ListedOutputs(states.first().count, states.first().hasDefault);
    AudioAvailability availability(outputs);
    QCOMPARE(outputs->parent(), &availability);
    QSignalSpy changes(&availability, &AudioAvailability::availableChanged);
    QCOMPARE(availability.available(), available.first());
    for (qsizetype i = 1; i < states.size(); ++i) {
        outputs->change(states.at(i).count, states.at(i).hasDefault);
        QVERIFY2(availability.available() == available.at(i), qPrintable(QStringLiteral("after change %1").arg(i)));
    }
    QCOMPARE(changes.count(), notifications);
}

// A test runner swaps the outputs of an instance already made: the new list
// decides at once, and the old one is let go and no longer heard.
void TestAudioAvailability::otherOutputsReplaceTheFirst()
{
    auto *first = new ListedOutputs(0, false);
    QPointer<ListedOutputs> firstWatch(first);
    AudioAvailability availability(first);
    QSignalSpy changes(&availability, &AudioAvailability::availableChanged);
    auto *second = new ListedOutputs(1, true);
    availability.useOutputs(second);
    QCOMPARE(availability.available(), true);
    QCOMPARE(changes.count(), 1);
    QVERIFY2(firstWatch.isNull(), "the first list is deleted");
    second->change(0, false);
    QCOMPARE(availability.available(), false);
    QCOMPARE(changes.count(), 2);
}

QTEST_GUILESS_MAIN(TestAudioAvailability)
#include "tst_audioavailability.moc"
