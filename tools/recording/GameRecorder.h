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

    QUrl m_url;
    QString m_pseudo;
    QFile *m_output;
    QWebSocket m_socket;
    int m_seat = -1;
    QJsonArray m_hand;          // own cards, in the server's order
    int m_highestBid = 0;       // highest contract code of the auction so far
    int m_highestBidder = -1;
    bool m_bidPending = false;  // our bid is sent and not yet echoed
    bool m_done = false;
    int m_frames = 0;
};
