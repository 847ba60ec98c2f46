// What a link writes: frames sent within one turn of the event loop wait for
// its end and leave together, in order and unchanged, behind whatever the
// socket still holds, with a close frame after them; a frame made once and
// handed to several links reaches each as a frame of its own would; and the
// bound on what waits still cuts a peer that stops reading.
#include "WebSocketFrames.h"
#include "WebSocketLink.h"

#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QtEndian>
#include <QtTest>

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <memory>

namespace {

const QByteArray kUpgrade = "GET / HTTP/1.1\r\nHost: 127.0.0.1\r\nUpgrade: websocket\r\nConnection: Upgrade\r\n"
                            "Sec-WebSocket-Key: dGhlIHNhbXBsZSBub25jZQ==\r\nSec-WebSocket-Version: 13\r\n\r\n";

struct ServerFrame {
    int opcode = 0;
    QByteArray payload;
};

// The server's frames (unmasked) after its handshake answer; a frame not
// complete yet is left out.
QList<ServerFrame> framesIn(const QByteArray& received)
{
    QList<ServerFrame> frames;
    const qsizetype start = received.indexOf("\r\n\r\n");
    if (start < 0) return frames;
    qsizetype at = start + 4;
    while (received.size() - at >= 2) {
        const int opcode = quint8(received[at]) & 0x0F;
        quint64 length = quint8(received[at + 1]) & 0x7F;
        qsizetype header = 2;
        if (length == 126) {
            if (received.size() - at < 4) break;
            length = qFromBigEndian<quint16>(received.constData() + at + 2);
            header = 4;
        } else if (length == 127) {
            if (received.size() - at < 10) break;
            length = qFromBigEndian<quint64>(received.constData() + at + 2);
            header = 10;
        }
        if (quint64(received.size() - at - header) < length) break;
        frames.append({opcode, received.mid(at + header, qsizetype(length))});
        at += header + qsizetype(length);
    }
    return frames;
}

// A payload that says where it belongs: its index, then filler.
QByteArray payloadFor(int index, int size)
{
    QByteArray payload = QByteArray::number(index) + ':';
    payload.append(QByteArray(std::max<qsizetype>(0, size - payload.size()), char('a' + index % 26)));
    return payload;
}

// A server link and the raw TCP client on its other end. With small
// buffers both kernel sides hold a few kilobytes only, so that what the
// server writes soon stops fitting.
class LinkPair {
public:
    bool open(const WebSocketLink::Limits& limits, bool smallBuffers)
    {
        if (!server_.listen(QHostAddress::LocalHost, 0)) return false;
        if (smallBuffers) {
            // The receive buffer must be set before the connection exists:
            // the window is agreed on at its start.
            const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
            const int size = 4096;
            ::setsockopt(fd, SOL_SOCKET, SO_RCVBUF, &size, sizeof size);
            sockaddr_in address{};
            address.sin_family = AF_INET;
            address.sin_port = htons(server_.serverPort());
            address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
            if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
                ::close(fd);
                return false;
            }
            if (!client.setSocketDescriptor(fd)) return false;
        } else {
            client.connectToHost(QHostAddress::LocalHost, server_.serverPort());
        }
        if (!QTest::qWaitFor([&] { return server_.hasPendingConnections(); }, 5000)) return false;
        QTcpSocket* accepted = server_.nextPendingConnection();
        if (smallBuffers) accepted->setSocketOption(QAbstractSocket::SendBufferSizeSocketOption, 4096);
        link = std::make_unique<WebSocketLink>(accepted, limits);
        QObject::connect(&client, &QTcpSocket::readyRead, &client, [this] {
            if (reading) received.append(client.readAll());
        });
        QSignalSpy opened(link.get(), &WebSocketLink::opened);
        client.write(kUpgrade);
        return opened.wait(5000);
    }

    // Stops taking bytes from the kernel: its buffer fills, then the
    // server's.
    void stopReading()
    {
        reading = false;
        client.setReadBufferSize(1);
    }

    QList<ServerFrame> frames() const { return framesIn(received); }

    QTcpSocket client;
    std::unique_ptr<WebSocketLink> link;
    QByteArray received;
    bool reading = true;

private:
    QTcpServer server_;
};

bool sameFrames(const QList<ServerFrame>& got, const QList<QByteArray>& sent)
{
    if (got.size() < sent.size()) return false;
    for (qsizetype i = 0; i < sent.size(); ++i)
        if (got[i].opcode != int(websocket::Opcode::Text) || got[i].payload != sent[i]) {
            qWarning("frame %lld differs: opcode %d, %lld bytes, starts %s", qlonglong(i), got[i].opcode,
                     qlonglong(got[i].payload.size()), got[i].payload.left(12).constData());
            return false;
        }
    return true;
}

} // namespace

class ServerLinkWritesTest : public QObject {
    Q_OBJECT
private slots:
    void framesLeaveInOrderAtTheTurnsEnd_data();
    void framesLeaveInOrderAtTheTurnsEnd();
    void sharedFrameIsWhatEachLinkSent_data();
    void sharedFrameIsWhatEachLinkSent();
    void boundStillCutsAPeerThatStopsReading_data();
    void boundStillCutsAPeerThatStopsReading();
};

void ServerLinkWritesTest::framesLeaveInOrderAtTheTurnsEnd_data()
{
    QTest::addColumn<QList<int>>("firstTurn");  // payload sizes sent in one turn
    QTest::addColumn<QList<int>>("laterTurn");  // then in the next one
    QTest::addColumn<bool>("closeAfter");
    QTest::addColumn<bool>("smallBuffers");

    QList<int> manySmall;
    for (int i = 0; i < 400; ++i) manySmall << 20 + i % 90;
    QTest::newRow("many small frames") << manySmall << QList<int>{} << false << false;
    QTest::newRow("many small frames, more in the next turn") << manySmall << QList<int>{30, 40, 50} << false << false;
    QTest::newRow("a close after queued data") << QList<int>(50, 60) << QList<int>{} << true << false;
    // Lengths of 7, 16 and 64 bits, one of them far past what both kernel
    // buffers hold: the kernel takes part of it, the socket the rest, and
    // what follows (this turn's and the next one's) goes behind.
    QTest::newRow("a frame larger than the kernel buffer")
        << QList<int>{10, 300, 1 << 20, 70000, 5, 5} << QList<int>{8, 200000, 9} << false << true;
    QTest::newRow("a close behind a frame the kernel could not take")
        << QList<int>{1 << 20, 40} << QList<int>{} << true << true;
}

void ServerLinkWritesTest::framesLeaveInOrderAtTheTurnsEnd()
{
    QFETCH(QList<int>, firstTurn);
    QFETCH(QList<int>, laterTurn);
    QFETCH(bool, closeAfter);
    QFETCH(bool, smallBuffers);
    WebSocketLink::Limits limits;
    limits.maxQueuedBytes = 8 * 1024 * 1024;
    LinkPair pair;
    QVERIFY(pair.open(limits, smallBuffers));
    QTRY_VERIFY(pair.received.endsWith("\r\n\r\n"));

    QList<QByteArray> sent;
    qint64 bytes = 0;
    for (int size : firstTurn) {
        sent << payloadFor(int(sent.size()), size);
        pair.link->sendUtf8(sent.last());
        bytes += sent.last().size();
    }
    // Nothing has left yet: the turn is not over.
    QVERIFY(pair.link->queuedBytes() >= bytes);
    QVERIFY(pair.frames().isEmpty());
    if (!laterTurn.isEmpty()) {
        // The turn's end, alone: the first turn's frames are written.
        QCoreApplication::sendPostedEvents();
        QVERIFY(pair.link->queuedBytes() < bytes);
        if (smallBuffers) {
            // The socket holds what the kernel refused; the client then
            // reads what it can, so that the kernel has room again before
            // the socket writes its rest: the next frames go behind it all
            // the same.
            QVERIFY(pair.link->queuedBytes() > 0);
            while (pair.client.waitForReadyRead(50)) {
            }
        }
        for (int size : laterTurn) {
            sent << payloadFor(int(sent.size()), size);
            pair.link->sendUtf8(sent.last());
        }
    }
    if (closeAfter) pair.link->close(websocket::closecode::Normal, QStringLiteral("fin"));

    const qsizetype expected = sent.size() + (closeAfter ? 1 : 0);
    QTRY_VERIFY_WITH_TIMEOUT(pair.frames().size() >= expected, 20000);
    const QList<ServerFrame> got = pair.frames();
    QCOMPARE(got.size(), expected);
    QVERIFY(sameFrames(got, sent));
    if (closeAfter) {
        QCOMPARE(got.last().opcode, int(websocket::Opcode::Close));
        QCOMPARE(qFromBigEndian<quint16>(got.last().payload.constData()), websocket::closecode::Normal);
        QCOMPARE(got.last().payload.mid(2), QByteArray("fin"));
    }
    QVERIFY(!pair.link->overflowed());
}

void ServerLinkWritesTest::sharedFrameIsWhatEachLinkSent_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("short") << QStringLiteral(R"({"type":"bidMade","playerIndex":2})");
    QTest::newRow("accents") << QStringLiteral(R"({"type":"error","message":"Pseudo déjà pris : « Zoé »"})");
    QTest::newRow("16-bit length") << QStringLiteral("{\"t\":\"%1\"}").arg(QString(300, QChar(u'é')));
    QTest::newRow("64-bit length") << QStringLiteral("{\"t\":\"%1\"}").arg(QString(70000, QChar(u'x')));
}

// The same message to three links: one encodes its own frame from the text
// as every link did before, two are handed one frame made for both.
void ServerLinkWritesTest::sharedFrameIsWhatEachLinkSent()
{
    QFETCH(QString, text);
    LinkPair own, sharedA, sharedB;
    for (LinkPair* pair : {&own, &sharedA, &sharedB}) {
        QVERIFY(pair->open({}, false));
        QTRY_VERIFY(pair->received.endsWith("\r\n\r\n"));
    }
    const QByteArray frame = WebSocketLink::textFrame(text.toUtf8());
    own.link->sendText(text);
    sharedA.link->sendFrame(frame);
    sharedB.link->sendFrame(frame);
    own.link->sendText(QStringLiteral("fin"));
    sharedA.link->sendText(QStringLiteral("fin"));
    sharedB.link->sendText(QStringLiteral("fin"));
    for (LinkPair* pair : {&own, &sharedA, &sharedB}) QTRY_COMPARE(pair->frames().size(), 2);
    QCOMPARE(own.frames().first().payload, text.toUtf8());
    QCOMPARE(sharedA.received, own.received);
    QCOMPARE(sharedB.received, own.received);
}

void ServerLinkWritesTest::boundStillCutsAPeerThatStopsReading_data()
{
    QTest::addColumn<bool>("peerReads");
    QTest::newRow("a peer that stops reading is cut") << false;
    QTest::newRow("a peer that reads is not") << true;
}

// Turn after turn the link is sent more than its bound over the run (a
// kilobyte a frame, sixteen a turn): a peer that reads takes it all; one
// that does not loses its link once the bound is passed, having made the
// server hold little more than the bound.
void ServerLinkWritesTest::boundStillCutsAPeerThatStopsReading()
{
    QFETCH(bool, peerReads);
    WebSocketLink::Limits limits;
    limits.maxQueuedBytes = 64 * 1024;
    LinkPair pair;
    QVERIFY(pair.open(limits, true));
    QTRY_VERIFY(pair.received.endsWith("\r\n\r\n"));
    if (!peerReads) pair.stopReading();
    QSignalSpy closed(pair.link.get(), &WebSocketLink::closed);

    constexpr int kTurns = 256, kPerTurn = 16, kSize = 1024;
    QList<QByteArray> sent;
    qint64 mostQueued = 0;
    for (int turn = 0; turn < kTurns && pair.link->isOpen(); ++turn) {
        for (int i = 0; i < kPerTurn && pair.link->isOpen(); ++i) {
            sent << payloadFor(int(sent.size()), kSize);
            pair.link->sendUtf8(sent.last());
            mostQueued = std::max(mostQueued, pair.link->queuedBytes());
        }
        if (peerReads) QTRY_VERIFY(pair.link->queuedBytes() < limits.maxQueuedBytes / 2);
        else QCoreApplication::processEvents();
    }
    if (peerReads) {
        QTRY_COMPARE(pair.frames().size(), sent.size());
        QVERIFY(sameFrames(pair.frames(), sent));
        QVERIFY(!pair.link->overflowed());
        QCOMPARE(closed.count(), 0);
    } else {
        QVERIFY(pair.link->overflowed());
        QVERIFY(closed.count() == 1 || closed.wait(5000));
        // Cut long before all was sent, holding no more than the bound and
        // the frame that passed it.
        QVERIFY2(sent.size() < kTurns * kPerTurn / 2, qPrintable(QString::number(sent.size())));
        QVERIFY(mostQueued <= limits.maxQueuedBytes + kSize + 16);
    }
}

QTEST_GUILESS_MAIN(ServerLinkWritesTest)
#include "tst_server_linkwrites.moc"
