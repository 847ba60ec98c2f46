#include "FrameClock.h"

#include "GameFixture.h"

#include <QCoreApplication>

ManualAnimationDriver::ManualAnimationDriver(QObject *parent)
    : QAnimationDriver(parent)
{
    // Time counts from where the clock stands when animations start.
    connect(this, &QAnimationDriver::started, this, [this] {
        startedAt_ = now_;
        hasStarted_ = true;
    });
}

void ManualAnimationDriver::step(qint64 ms)
{
    now_ += ms;
    if (isRunning())
        advance();
}

FrameClock::FrameClock(QObject *parent)
    : QObject(parent)
{
    // Installed before any window exists, so that no render loop's driver
    // takes its place.
    driver_.install();
    // One animation that never ends keeps the driver running: with only
    // pauses (timers) left, Qt would otherwise time them on the wall clock.
    keepAlive_.setStartValue(0.0);
    keepAlive_.setEndValue(1.0);
    keepAlive_.setDuration(1000);
    keepAlive_.setLoopCount(-1);
    keepAlive_.start();
}

FrameClock::~FrameClock()
{
    dropGameModel();
    keepAlive_.stop();
    driver_.uninstall();
}

void FrameClock::setEngine(QQmlEngine *engine)
{
    engine_ = engine;
}

namespace {
// Starting an animation registers it through queued calls, which queue
// further calls when its timer was idle: a few passes deliver them all, so
// that it counts from the next frame on.
void settle()
{
    for (int pass = 0; pass < 4; ++pass)
        QCoreApplication::processEvents();
}
} // namespace

void FrameClock::advance(int ms)
{
    settle();
    while (ms > 0) {
        const int step = qMin(ms, qMax(1, frameMs_));
        ms -= step;
        driver_.step(step);
        settle();
        scheduler_.advance(step);
        settle();
    }
    emit nowChanged();
}

GameModel *FrameClock::makeGameModel(int mySeat, bool newGame)
{
    dropGameModel();
    model_ = std::make_unique<GameModel>(nullptr, &scheduler_);
    QQmlEngine::setObjectOwnership(model_.get(), QQmlEngine::CppOwnership);
    const QList<CardCode> hand{{3, 7}, {3, 8}, {4, 9}, {4, 10}, {5, 11}, {5, 12}, {6, 13}, {6, 14}};
    model_->initOnlineGame(mySeat, fixture::cards(hand), fixture::opponents(mySeat, newGame ? 0 : 8),
                           QStringLiteral("Moi"), !newGame);
    // The first bidder as the server names it: seat 0, after dealer 3.
    model_->updateGameState({{"biddingPlayer", 0}});
    if (engine_)
        engine_->rootContext()->setContextProperty(QStringLiteral("gameModel"), model_.get());
    return model_.get();
}

GameModel *FrameClock::makeBeloteModel(int mySeat, int turnedSuit, int turnedValue)
{
    GameModel *model = makeGameModel(mySeat);
    model->setBeloteMode(true);
    model->setRetournee(turnedSuit, turnedValue);
    return model;
}

void FrameClock::dropGameModel()
{
    if (engine_)
        engine_->rootContext()->setContextProperty(QStringLiteral("gameModel"), static_cast<QObject *>(nullptr));
    model_.reset();
}

void FrameClock::playerAction(int seat, const QString &action, const QVariantMap &data)
{
    if (model_)
        model_->receivePlayerAction(seat, action, QVariant(QJsonObject::fromVariantMap(data)));
}
