// The game server's request path: each line of the input is one text frame
// a client sends, through the real socket, WebSocket link and JSON reading
// to the request handlers and the accounts side. A line "@N rest" is sent
// by client N (0-3), so that lobbies and tables can be shared; other lines
// come from client 0. Some lines are steps instead of frames:
//   "~N"   time moves on N seconds (the server's clock, its accounts' too),
//          and the loop runs briefly so that due timers fire;
//   "!"    the client's link drops (no close frame); its next line opens a
//          new one from the same address;
//   "^"    the client sends a close frame;
//   "?"    every reply owed so far (account work included) arrives before
//          the next line is sent.
// In frames, "$TOKEN" becomes the last resume token the server gave that
// client ("$TOKEN1": client 1's), "$CODE" the last code mailed, "$REVIEW"
// the review of the client's last finished game.
// Each input gets a fresh server (no pauses, fixed deals) on a loopback
// port, with accounts on a fresh copy of an SQLite database that holds four
// accounts (alice@example.com ... dave@example.com, password "motdepasse1").
// After its lines every client's ping must be answered, which shows the
// server is still reading, and nothing may crash. FUZZ_TRACE=1 prints the
// server's frames.
#include "AccountStore.h"
#include "AccountWorker.h"
#include "Database.h"
#include "GameServer.h"
#include "PasswordHasher.h"
#include "ServerConfig.h"
#include "WebSocketFrames.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTimer>

#include <sodium.h>

#include <array>
#include <atomic>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>

namespace {

QCoreApplication* application = nullptr;
QTemporaryDir* folder = nullptr;
constexpr int kClients = 4;
constexpr qint64 kStartOfTime = 1'800'000'000'000;  // ms since the epoch
// FUZZ_TRACE=1 prints what the server sends (replaying one input).
const bool tracing = qEnvironmentVariableIsSet("FUZZ_TRACE");
// Read from the accounts thread as well.
std::atomic<qint64> virtualNow{kStartOfTime};
// Generous: two shared cores may be busy with other work.
constexpr int kAnswerMs = 20000;

void quietMessages(QtMsgType type, const QMessageLogContext&, const QString& text)
{
    if (type == QtFatalMsg) {
        std::fprintf(stderr, "fatal: %s\n", qPrintable(text));
        std::abort();
    }
}

[[noreturn]] void broken(const char* what)
{
    std::fprintf(stderr, "server request fuzzing: %s\n", what);
    std::abort();
}

bool runUntil(const std::function<bool()>& done, int ms)
{
    QDeadlineTimer deadline(ms);
    QTimer wake;
    wake.start(10);
    while (!done()) {
        if (deadline.hasExpired()) return false;
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 10);
    }
    return true;
}

QByteArray maskedFrame(websocket::Opcode opcode, const QByteArray& payload)
{
    // The server's encoder, with the mask bit and a key added: a client frame.
    QByteArray frame = websocket::encodeFrame(opcode, payload);
    const int header = payload.size() < 126 ? 2 : payload.size() <= 0xFFFF ? 4 : 10;
    frame[1] = char(frame[1] | 0x80);
    const char key[4] = {0x1f, 0x2e, 0x3d, 0x4c};
    QByteArray masked = frame.left(header) + QByteArray(key, 4);
    for (qsizetype i = header; i < frame.size(); ++i) masked.append(char(frame[i] ^ key[(i - header) & 3]));
    return masked;
}

// A bare client: the upgrade, masked frames out, and the server's frames
// read as far as spotting pongs and resume tokens.
class Peer {
public:
    bool open(quint16 port)
    {
        socket_.connectToHost(QHostAddress::LocalHost, port);
        socket_.write("GET / HTTP/1.1\r\nHost: 127.0.0.1\r\nUpgrade: websocket\r\nConnection: Upgrade\r\n"
                      "Sec-WebSocket-Key: dGhlIHNhbXBsZSBub25jZQ==\r\nSec-WebSocket-Version: 13\r\n\r\n");
        QObject::connect(&socket_, &QTcpSocket::readyRead, [this] {
            received_ += socket_.readAll();
            if (upgraded_) readFrames();
        });
        if (!runUntil([this] { return received_.contains("\r\n\r\n") || closed(); }, kAnswerMs)) return false;
        if (!received_.startsWith("HTTP/1.1 101")) return false;
        received_.remove(0, received_.indexOf("\r\n\r\n") + 4);
        upgraded_ = true;
        readFrames();
        return true;
    }
    bool closed() const { return socket_.state() == QAbstractSocket::UnconnectedState; }
    void sendText(const QByteArray& utf8) { socket_.write(maskedFrame(websocket::Opcode::Text, utf8)); }
    void sendClose() { socket_.write(maskedFrame(websocket::Opcode::Close, QByteArray("\x03\xe8", 2))); }
    void drop() { socket_.abort(); }
    // The server answers a ping after every frame sent before it.
    bool sync()
    {
        if (closed()) return true;  // the server may close a misbehaving client
        const int before = pongs_;
        socket_.write(maskedFrame(websocket::Opcode::Ping, "sync"));
        return runUntil([this, before] { return pongs_ > before || closed(); }, kAnswerMs);
    }
    QString resumeToken;  // the last one the server gave this client
    QString reviewId;     // the last finished game's, for this client

private:
    void readFrames()
    {
        static const QRegularExpression token(QStringLiteral("\"resumeToken\"\\s*:\\s*\"([^\"]+)\""));
        static const QRegularExpression review(QStringLiteral("\"reviewId\"\\s*:\\s*\"([^\"]+)\""));
        qsizetype at = 0;
        while (received_.size() - at >= 2) {
            const auto* d = reinterpret_cast<const uchar*>(received_.constData() + at);
            quint64 length = d[1] & 0x7F;
            qsizetype header = 2;
            if (length == 126) {
                if (received_.size() - at < 4) break;
                length = quint64(d[2]) << 8 | d[3];
                header = 4;
            } else if (length == 127) {
                if (received_.size() - at < 10) break;
                length = 0;
                for (int i = 0; i < 8; ++i) length = length << 8 | d[2 + i];
                header = 10;
            }
            if (quint64(received_.size() - at - header) < length) break;
            const int opcode = d[0] & 0x0F;
            if (opcode == 0xA) ++pongs_;
            if (opcode == 0x1) {
                const QByteArray text = received_.mid(at + header, qsizetype(length));
                if (tracing) std::fprintf(stderr, "<- %s\n", text.constData());
                if (text.contains("resumeToken")) {
                    const auto found = token.match(QString::fromUtf8(text));
                    if (found.hasMatch()) resumeToken = found.captured(1);
                }
                if (text.contains("reviewId")) {
                    const auto found = review.match(QString::fromUtf8(text));
                    if (found.hasMatch()) reviewId = found.captured(1);
                }
            }
            at += header + qsizetype(length);
        }
        received_.remove(0, at);
    }

    QTcpSocket socket_;
    QByteArray received_;
    bool upgraded_ = false;
    int pongs_ = 0;
};

// The last code the outbox received, "" if none.
QString lastMailedCode(const QString& outbox)
{
    const QStringList mails = QDir(outbox).entryList({QStringLiteral("*.eml")}, QDir::Files, QDir::Name);
    if (mails.isEmpty()) return {};
    QFile mail(QDir(outbox).filePath(mails.last()));
    if (!mail.open(QIODevice::ReadOnly)) return {};
    static const QRegularExpression code(QStringLiteral("\\b(\\d{6})\\b"));
    const auto found = code.match(QString::fromUtf8(mail.readAll()));
    return found.hasMatch() ? found.captured(1) : QString();
}

QString templatePath() { return folder->filePath(QStringLiteral("template.sqlite")); }
QString databasePath() { return folder->filePath(QStringLiteral("accounts.sqlite")); }
QString outboxPath() { return folder->filePath(QStringLiteral("outbox")); }
QString pendingPath() { return folder->filePath(QStringLiteral("pending")); }

HashingSettings cheapHashing() { return {crypto_pwhash_OPSLIMIT_MIN, crypto_pwhash_MEMLIMIT_MIN}; }

// The database every input starts from: migrated, with four accounts.
void makeTemplateDatabase()
{
    DatabaseSettings settings;
    settings.sqlitePath = templatePath();
    QString error;
    auto db = Database::open(settings, &error);
    if (!db) broken("the template database cannot be made");
    AccountStore store(*db);
    const PasswordHasher hasher(cheapHashing());
    const QStringList names = {QStringLiteral("Alice"), QStringLiteral("Bob"), QStringLiteral("Carole"),
                               QStringLiteral("Dave")};
    for (const QString& name : names)
        if (!store.create(name, name.toLower() + QStringLiteral("@example.com"), hasher.hash(QStringLiteral("motdepasse1")),
                          QStringLiteral("avataaars1.svg"), kStartOfTime))
            broken("the template accounts cannot be made");
}

// A fresh copy of the template, an empty outbox and no games waiting.
void freshDatabase()
{
    for (const QString& suffix : {QString(), QStringLiteral("-wal"), QStringLiteral("-shm"), QStringLiteral("-journal")})
        QFile::remove(databasePath() + suffix);
    if (!QFile::copy(templatePath(), databasePath())) broken("the database cannot be copied");
    QFile::setPermissions(databasePath(), QFile::ReadOwner | QFile::WriteOwner);
    QDir(outboxPath()).removeRecursively();
    QDir(pendingPath()).removeRecursively();
}

ServerConfig fuzzConfig()
{
    ServerConfig config;
    config.port = 0;
    config.pacing = Pacing{}.scaled(0);
    config.pacing.surcoincheTickMs = 1;
    config.surcoincheSeconds = 1;
    config.turnTimeoutMs = 50;
    config.bidTimeoutMs = 50;
    config.queueWaitMs = 20;
    config.queueCountdownSeconds = 0;
    config.queueTickMs = 5;
    config.takeoverProbeMs = 20;
    config.seed = 7;
    config.targetScore = 300;
    config.maxConnectionsPerAddress = 0;
    config.clock = [] { return virtualNow.load(); };
    AccountsConfig accounts;
    accounts.database.sqlitePath = databasePath();
    accounts.database.pendingGamesPath = pendingPath();
    accounts.mail.backend = MailSettings::Backend::Outbox;
    accounts.mail.outboxPath = outboxPath();
    accounts.hashing = cheapHashing();
    config.accounts = accounts;
    return config;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    qInstallMessageHandler(quietMessages);
    application = new QCoreApplication(*argc, *argv);
    folder = new QTemporaryDir;
    if (!folder->isValid()) broken("no temporary folder");
    std::atexit([] { delete folder; });
    makeTemplateDatabase();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray input(reinterpret_cast<const char*>(data), qsizetype(size));
    freshDatabase();
    virtualNow = kStartOfTime;
    auto server = std::make_unique<GameServer>(fuzzConfig());
    if (!server->accounts()) broken("the accounts database does not open");
    if (!server->listen()) broken("the server cannot listen on loopback");
    std::array<std::unique_ptr<Peer>, kClients> peers;
    std::array<QString, kClients> tokens;
    std::array<QString, kClients> reviews;
    auto peer = [&](int index) -> Peer* {
        if (!peers[index]) {
            peers[index] = std::make_unique<Peer>();
            if (!peers[index]->open(server->port())) broken("the upgrade was not answered");
        }
        return peers[index].get();
    };
    // Every reply the server owes so far has arrived, account work included
    // (frames held behind a job may queue another when it ends).
    auto settle = [&] {
        for (int round = 0; round < 8; ++round) {
            server->accounts()->drain();
            for (auto& p : peers)
                if (p && !p->sync()) broken("a client's ping went unanswered");
            if (server->accounts()->pendingJobs() == 0) break;
        }
        for (int i = 0; i < kClients; ++i) {
            if (peers[i] && !peers[i]->resumeToken.isEmpty()) tokens[i] = peers[i]->resumeToken;
            if (peers[i] && !peers[i]->reviewId.isEmpty()) reviews[i] = peers[i]->reviewId;
        }
    };
    for (const QByteArray& line : input.split('\n')) {
        if (line.isEmpty()) continue;
        int client = 0;
        QByteArray text = line;
        if (line.size() >= 2 && line[0] == '@' && line[1] >= '0' && line[1] < char('0' + kClients)) {
            client = line[1] - '0';
            text = line.mid(line.size() > 2 && line[2] == ' ' ? 3 : 2);
        }
        if (text.startsWith('~')) {
            settle();  // the work asked for so far sees the time it was asked at
            bool ok = false;
            const qint64 seconds = text.mid(1, 6).toLongLong(&ok);
            virtualNow += (ok && seconds > 0 ? seconds : 1) * 1000;
            runUntil([] { return false; }, 20);
            continue;
        }
        if (text == "!" || text == "^" || text == "?") {
            if (!peers[client]) continue;
            if (text == "!") {
                if (!peers[client]->resumeToken.isEmpty()) tokens[client] = peers[client]->resumeToken;
                if (!peers[client]->reviewId.isEmpty()) reviews[client] = peers[client]->reviewId;
                peers[client]->drop();
                peers[client].reset();
            } else if (text == "^") {
                peers[client]->sendClose();
            } else {
                settle();
            }
            continue;
        }
        if (text.contains('$')) {
            settle();
            for (int i = 0; i < kClients; ++i) text.replace("$TOKEN" + QByteArray::number(i), tokens[i].toUtf8());
            text.replace("$TOKEN", tokens[client].toUtf8());
            text.replace("$CODE", lastMailedCode(outboxPath()).toUtf8());
            text.replace("$REVIEW", reviews[client].toUtf8());
        }
        if (tracing) std::fprintf(stderr, "@%d -> %s\n", client, text.constData());
        peer(client)->sendText(text);
    }
    settle();
    peers = {};
    server.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return 0;
}
