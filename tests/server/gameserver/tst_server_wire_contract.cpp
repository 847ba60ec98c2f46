// Both sides of the wire against the protocol contract: the server's
// dispatch table answers exactly the requests the contract lists, and the
// client routes exactly the server messages it lists. A type added to one
// side (or to the contract) alone fails here with its name.
#include "FastConfig.h"
#include "GameServer.h"
#include "NetworkManager.h"

#include <coinche/wire_messages.h>

#include <QSet>
#include <QtTest>

namespace wire = coinche::wire;

namespace {

template <std::size_t N>
QStringList namesOf(const char *const (&types)[N])
{
    QStringList names;
    for (const char *type : types)
        names << QString::fromLatin1(type);
    return names;
}

QStringList sorted(QSet<QString> names)
{
    QStringList list(names.begin(), names.end());
    list.sort();
    return list;
}

// What one side handles beyond the contract, and what it lacks of it.
void compareSides(const QStringList &contract, const QStringList &handled)
{
    const QSet<QString> listed(contract.begin(), contract.end());
    const QSet<QString> routed(handled.begin(), handled.end());
    const QStringList extra = sorted(routed - listed);
    const QStringList missing = sorted(listed - routed);
    QVERIFY2(extra.isEmpty(), qPrintable(QStringLiteral("not in the contract: ") + extra.join(u' ')));
    QVERIFY2(missing.isEmpty(), qPrintable(QStringLiteral("not handled: ") + missing.join(u' ')));
}

} // namespace

class TestServerWireContract : public QObject
{
    Q_OBJECT

private slots:
    void eachTypeIsNamedOnce()
    {
        const QStringList requests = namesOf(wire::kToServerTypes);
        const QStringList messages = namesOf(wire::kToClientTypes);
        QCOMPARE(QSet<QString>(requests.begin(), requests.end()).size(), requests.size());
        QCOMPARE(QSet<QString>(messages.begin(), messages.end()).size(), messages.size());
        // A name with a meaning in each direction would be routed by both
        // tables at once.
        QSet<QString> both(requests.begin(), requests.end());
        both.intersect(QSet<QString>(messages.begin(), messages.end()));
        QVERIFY2(both.isEmpty(), qPrintable(sorted(both).join(u' ')));
    }

    // Without an accounts database the account requests still have their
    // handler (they answer that accounts are unavailable).
    void serverAnswersEveryRequest()
    {
        GameServer server(fastConfig());
        compareSides(namesOf(wire::kToServerTypes), server.handledTypes());
    }

    void clientRoutesEveryServerMessage()
    {
        QStringList handled = NetworkManager::handledMessageTypes();
        // Read outside the routing table, from messageReceived: the
        // statistics by their views.
        handled << QString::fromLatin1(wire::toClient::statsData);
        compareSides(namesOf(wire::kToClientTypes), handled);
    }
};

QTEST_GUILESS_MAIN(TestServerWireContract)
#include "tst_server_wire_contract.moc"
