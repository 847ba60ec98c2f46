#pragma once
// A guest that joins one coinche training game, plays its own seat and
// writes every text frame the server sends, unchanged, one per line, until
// "gameOver". It bids with a short count of its trumps and plays the first
// card of the server's playable list, so that the game runs exactly as it
// would for a (plain) human and no bot has to stand in for it.
#include <QFile>
#include <QJsonArray>
#include <QJsonObject>
#include <QObject>
#include <QUrl>
#include <QWebSocket>

class GameRecorder : public QObject
{
    Q_OBJECT

public:
    GameRecorder(const QUrl &url, const QString &pseudo, QFile *output, QObject *parent = nullptr);

    void start();

Q_SIGNALS:
    // The game ended (true) or could not be recorded (false, `reason` says why).
    void finished(bool complete, const QString &reason);

private:
    void onFrame(const QString &text);
    void onGameState(const QJsonObject &state);
    void bid();
    void play(const QJsonArray &playable);
    void send(const QJsonObject &message);
    void fail(const QString &reason);

    QUrl url_;
    QString pseudo_;
    QFile *output_;
    QWebSocket socket_;
    int seat_ = -1;
    QJsonArray hand_;          // own cards, in the server's order
    int highestBid_ = 0;       // highest contract code of the auction so far
    int highestBidder_ = -1;
    bool bidPending_ = false;  // our bid is sent and not yet echoed
    bool done_ = false;
    int frames_ = 0;
};
