#pragma once

// A clock for the views that a test advances by hand, frame by frame: it
// drives Qt Quick's animations and timers (through an animation driver that
// replaces the render loop's) and the game model's delayed steps (through a
// manual scheduler), so that both move together and a test can look at the
// table at any millisecond without sleeping.

#include "GameModel.h"
#include "ManualScheduler.h"

#include <QAnimationDriver>
#include <QJsonArray>
#include <QObject>
#include <QPointer>
#include <QQmlContext>
#include <QQmlEngine>
#include <QVariantAnimation>

#include <memory>

class ManualAnimationDriver : public QAnimationDriver
{
    Q_OBJECT

public:
    explicit ManualAnimationDriver(QObject *parent = nullptr);

    qint64 elapsed() const override { return now_ - startedAt_; }
    void step(qint64 ms);
    qint64 now() const { return now_; }
    bool hasStarted() const { return hasStarted_; }

private:
    qint64 now_ = 0;
    qint64 startedAt_ = 0;
    bool hasStarted_ = false;
};

// What the table reads from the connection, and the new-manche signal a
// test emits itself.
class TableTestNetwork : public QObject
{
    Q_OBJECT
    Q_PROPERTY(int myPosition MEMBER myPosition NOTIFY gameDataChanged)
    Q_PROPERTY(QJsonArray opponents MEMBER opponents NOTIFY gameDataChanged)
    Q_PROPERTY(QString playerBanner MEMBER playerBanner CONSTANT)
    Q_PROPERTY(QString playerPseudo MEMBER playerPseudo CONSTANT)
    Q_PROPERTY(bool isTraining MEMBER isTraining CONSTANT)

public:
    using QObject::QObject;

    int myPosition = 0;
    QJsonArray opponents;
    QString playerBanner;
    QString playerPseudo = QStringLiteral("Moi");
    bool isTraining = true;

    Q_INVOKABLE QString consumePendingBotReplacement() { return {}; }
    Q_INVOKABLE void sendEmoji(int) {}
    Q_INVOKABLE void requestStats(const QString &) {}
    Q_INVOKABLE void sendFriendRequest(const QString &) {}
    Q_INVOKABLE void acceptFriendRequest(const QString &) {}
    Q_INVOKABLE void rejectFriendRequest(const QString &) {}
    Q_INVOKABLE void requestRehumanize() {}

    Q_INVOKABLE void announceNewManche(int lastBidderIndex, int bidValue, bool contractSuccess,
                                       int pointsTeam1, int pointsTeam2, int scoreMancheTeam1,
                                       int scoreMancheTeam2)
    {
        emit newMancheAnimation(lastBidderIndex, bidValue, contractSuccess, pointsTeam1,
                                pointsTeam2, scoreMancheTeam1, scoreMancheTeam2);
    }

signals:
    void gameDataChanged();
    void newMancheAnimation(int lastBidderIndex, int bidValue, bool contractSuccess,
                            int pointsTeam1, int pointsTeam2, int scoreMancheTeam1,
                            int scoreMancheTeam2);
    void botReplacement(const QString &message);
    void rehumanizeSuccess();
    void friendRequestReceived(const QString &fromPseudo, const QString &fromAvatar);
    void messageReceived(const QString &message);
};

class FrameClock : public QObject
{
    Q_OBJECT
    Q_PROPERTY(double now READ now NOTIFY nowChanged)
    Q_PROPERTY(int frameMs MEMBER frameMs_ NOTIFY frameMsChanged)
    Q_PROPERTY(bool driving READ driving NOTIFY nowChanged)

public:
    explicit FrameClock(QObject *parent = nullptr);
    ~FrameClock() override;

    double now() const { return double(driver_.now()); }
    // True once the hand-driven clock is the one animations run on.
    bool driving() const { return driver_.hasStarted(); }

    void setEngine(QQmlEngine *engine);

    // Moves time on by ms, in frames of frameMs: animations, then what they
    // queued, then the game model's steps due by then.
    Q_INVOKABLE void advance(int ms);

    // A game model on this clock, published as gameModel, with the local
    // player on mySeat: a new game (greeting, then the first deal) or one
    // restored in its auction with eight cards in every hand.
    Q_INVOKABLE GameModel *makeGameModel(int mySeat, bool newGame = false);
    // The same restored auction in belote mode, the turned-up card given.
    Q_INVOKABLE GameModel *makeBeloteModel(int mySeat, int turnedSuit, int turnedValue);
    Q_INVOKABLE void dropGameModel();
    // A player's action as the connection hands it to the model (a script
    // object would reach the model as a value it does not read).
    Q_INVOKABLE void playerAction(int seat, const QString &action, const QVariantMap &data);

private:
    ManualAnimationDriver driver_;
    ManualScheduler scheduler_;
    QVariantAnimation keepAlive_;
    std::unique_ptr<GameModel> model_;
    QPointer<QQmlEngine> engine_;
    int frameMs_ = 16;

signals:
    void nowChanged();
    void frameMsChanged();
};
