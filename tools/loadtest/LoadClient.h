#pragma once
// One simulated player: registers (as a guest, or signed in to an account
// first, whose games are then archived for reviews), starts training games
// one after the other and answers every turn with the first move the server offers,
// timing each move from its request to the server's announcement of it.
// It may live on a thread of its own: the phase is set from the tool's main
// thread, the rest is read there once the client's thread has stopped
// recording.
#include <QElapsedTimer>
#include <QJsonObject>
#include <QObject>
#include <QWebSocket>

#include <atomic>
#include <vector>

class LoadClient : public QObject {
    Q_OBJECT
public:
    // `account` >= 0: signs in to the load tool's account of that number.
    LoadClient(int index, const QUrl& url, const QString& mode, int thinkMs, int account, QObject* parent);

    void start();
    bool registered() const { return registered_; }
    static constexpr int kPhases = 3;  // calm, storm, the storm's backlog
    int gamesCompleted = 0;
    int errors = 0;
    std::atomic<int> phase{-1};       // -1: warming up or done, nothing recorded
    std::vector<qint64> latenciesUs[kPhases];  // request sent -> move announced, per phase

private:
    void onMessage(const QString& text);
    void send(const QJsonObject& message);
    void answerLater(const QJsonObject& request);

    int index_;
    QUrl url_;
    QString mode_;
    int thinkMs_;
    int account_;
    QWebSocket socket_;
    bool registered_ = false;
    int seat_ = -1;
    bool awaitingEcho_ = false;
    QElapsedTimer sentAt_;
};
