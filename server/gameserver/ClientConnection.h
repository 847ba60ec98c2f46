#pragma once
// One WebSocket peer: its socket, the identity it registered and where it
// currently is (queue, lobby or game). The server owns it.
#include <QElapsedTimer>
#include <QJsonObject>
#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <string>

class GameSession;
class WebSocketLink;

class ClientConnection : public QObject {
    Q_OBJECT
public:
    // Takes the opened `link` over (it becomes a child).
    ClientConnection(WebSocketLink* link, quint64 id, QObject* parent);
    // A player whose socket is on another instance of the service: what is
    // sent goes back there, frames come in through receiveRelayed().
    struct Relay {
        std::function<void(const QByteArray& utf8)> send;
        std::function<void(bool goingAway)> close;
    };
    ClientConnection(Relay relay, quint64 id, const QString& peerAddress, QObject* parent);
    bool isRelayed() const { return link_ == nullptr; }
    void receiveRelayed(const QString& text);
    // The other instance says the socket is gone.
    void endRelayed();
    ~ClientConnection() override;

    quint64 id() const { return id_; }
    // Where the link came from, kept after it closes.
    QString peerAddress() const;

    void send(const QJsonObject& message);
    // A message sent to several links is made into a frame once (frameOf)
    // and that frame handed to each: its bytes are shared, not copied.
    static QByteArray frameOf(const QJsonObject& message);
    void sendFrame(const QByteArray& frame);
    void sendText(const QString& text);
    void sendError(const QString& text);
    void ping();
    void abort();
    // The server goes away: a close frame, then the link ends.
    void closeGoingAway(const QString& reason);
    qint64 msSinceHeard() const { return lastHeard_.elapsed(); }

    // Identity (empty pseudo until "register" is accepted).
    QString pseudo;
    QString avatar = QStringLiteral("avataaars1.svg");
    QString banner;
    bool isRegistered() const { return !pseudo.isEmpty(); }

    // Account signed in on this link (0: none), as the accounts side said.
    qint64 accountId = 0;
    bool signedInWithTempPassword = false;
    bool anonymous = false;

    // Whereabouts: at most one of them is set. The game is the one whose
    // seat this link holds; that game alone sets and clears it.
    GameSession* game() const { return game_; }
    QString lobbyCode;
    bool queued = false;

    // Emojis are rate-limited per link.
    qint64 lastEmojiMs = -1000000;

    // The secret this link's client presents to take its identity back
    // after a drop; made when the first identity is granted.
    QString resumeToken;

    // On the socket's own instance: the instance that serves this link now
    // (its frames go there and its answers come back); empty: this one.
    QString relayHost;
    QString relayHostRun;  // the host's run (its incarnation) at the hand-over

    // The client's random share of the deals of its next game (hex text).
    std::string shuffleContribution;

    // Account work in flight for this link: the frames that follow wait
    // here, in order, until its reply has been sent.
    bool awaitingAccounts = false;
    QStringList heldFrames;

signals:
    void textReceived(ClientConnection* connection, const QString& text);
    // Anything came from the peer (a frame or a pong): the link is alive.
    void heard();
    void closed(ClientConnection* connection);

private:
    friend class GameSession;  // owns both ends of the seat link
    void noteHeard();

    WebSocketLink* link_ = nullptr;
    Relay relay_;
    quint64 id_;
    QString peerAddress_;
    QElapsedTimer lastHeard_;
    bool closedReported_ = false;
    GameSession* game_ = nullptr;
};
