#pragma once
// One soak player: a WebSocket client that registers (and signs in when it
// owns an account), joins games one after the other and plays them with the
// server tests' AutoPlayer, while chaos strikes now and then: its link is
// cut and comes back, it falls silent until a bot takes its seat and then
// asks for the seat back, or it forfeits. It keeps what it saw of each game
// so that the run can check that every game ended and was counted once.
#include <QElapsedTimer>
#include <QHash>
#include <QJsonObject>
#include <QObject>
#include <QRandomGenerator>
#include <QStringList>
#include <QTimer>
#include <QUrl>
#include <QWebSocket>

#include <memory>

class AutoPlayer;

struct ChaosRates {
    double cutsPerMinute = 0.3;      // while connected
    double silencesPerMinute = 0.25; // while seated: no answers until a bot plays
    double forfeitsPerMinute = 0.02; // while seated
    int turnTimeoutMs = 2000;        // the server's, to time the silences
};

struct PlayerPlan {
    QString pseudo;
    QString email;     // empty: a guest
    QString password;
    QString mode;      // "coinche" or "belote"
    bool training = false;
};

// What one client saw, summed over its games.
struct ClientTally {
    int gamesStarted = 0;      // gameFound, not a reconnection
    double tableShare = 0;     // 1 / humans at the table, summed: games counted once
    int gameOversSeen = 0;
    int gamesWonSeen = 0;
    int forfeits = 0;
    int gamesGone = 0;         // "gameNoLongerExists" after coming back
    int endsUnseen = 0;        // ended while away (forfeit, gone, lost track)
    int cuts = 0;
    int reconnections = 0;     // back at the table after a cut
    int silences = 0;
    int botReplacements = 0;
    int rehumanized = 0;
    int seatsNotGivenBack = 0; // back within the grace, neither seat nor "gone"
    int accountsNotResumed = 0; // back after a cut, the account had to sign in again
    QHash<QString, int> serverErrors;  // "error" texts, counted
    QStringList faults;        // illegal states seen with a whole view of the game
};

class SoakClient : public QObject {
    Q_OBJECT
public:
    SoakClient(const PlayerPlan& plan, const QUrl& url, const ChaosRates& chaos, quint32 seed,
               QObject* parent = nullptr);
    ~SoakClient() override;

    void start();
    // From now on: no chaos, no new game; the game under way is played out.
    void drain();
    bool seated() const { return seated_; }
    bool queued() const { return queued_; }
    bool connected() const { return socket_.state() == QAbstractSocket::ConnectedState; }
    const PlayerPlan& plan() const { return plan_; }
    const ClientTally& tally() const { return tally_; }
    // Where it is and what it heard last, for a report.
    QString describe() const;
    // Its last messages, each with the second of the run it came at.
    QStringList recentMessages() const { return recent_; }

private:
    void open();
    void onConnected();
    void onDisconnected();
    void onText(const QString& text);
    void onGameMessage(const QString& type, const QJsonObject& message);
    void send(const QJsonObject& message);
    void sendRegister();
    void signIn();
    void joinSoon();
    void join();
    void leaveGame(bool seen);
    void chaosTick();
    void cut();
    void fallSilent();
    void forfeit();
    bool chance(double perMinute, int tickMs);
    int between(int low, int high) { return low + int(rng_.bounded(quint32(high - low + 1))); }

    PlayerPlan plan_;
    QUrl url_;
    ChaosRates chaos_;
    QRandomGenerator rng_;
    QWebSocket socket_;
    QTimer chaosTimer_;
    bool draining_ = false;
    bool registered_ = false;
    bool signedIn_ = false;
    bool loginPending_ = false;
    bool registerPending_ = false;  // a "register" on this link not yet answered
    bool seated_ = false;       // between a game's start and its end
    bool seatLinked_ = false;   // ... and the seat is on this connection
    bool queued_ = false;
    bool silent_ = false;
    bool viewWhole_ = true;     // this game seen from its first message, no cut
    bool seatHeldByBot_ = false;
    bool bidTurn_ = false;      // the last turn announced is this seat's bid
    int reconnectDelayMs_ = 0;
    QString resumeToken_;
    QString lastType_;
    QElapsedTimer sinceLast_;
    QElapsedTimer sinceStart_;
    QStringList recent_;
    std::unique_ptr<AutoPlayer> player_;
    ClientTally tally_;
};
