#pragma once

// Takes the client's window through its screens the way a player does
// (clicks, typed fields, the window's own signals), one stop at a time, so
// that the idle cost of each screen can be measured while it is shown.

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <functional>

class QQuickItem;
class QQuickWindow;

class ScreenTour : public QObject
{
    Q_OBJECT

public:
    struct Stop
    {
        QString screen;
        // "" when the screen is shown; otherwise why it is not.
        QString problem;
    };

    // `askCode` is asked for the e-mail verification code of an address
    // (the measure reads it from the server's outbox).
    ScreenTour(QQuickWindow *window, std::function<QString(const QString &email)> askCode,
               QObject *parent = nullptr);

    QStringList screens() const;
    bool finished() const { return next_ >= steps_.size(); }

    // Moves on to the next screen and waits until it is shown and still.
    Stop next();

private:
    struct Step
    {
        QString screen;
        std::function<QString()> reach;
    };

    QObject *stackView() const;
    QQuickItem *currentScreen() const;
    QObject *loginStack() const;
    QQuickItem *loginScreen() const;
    QObject *mainMenu() const;
    QObject *gameModel() const;

    QVariant evaluate(QObject *scope, const QString &expression) const;
    QString click(QObject *item);
    QString clickChild(QObject *root, const QString &name);
    QString waitStill(QObject *stack, const QString &what);
    QString waitLoginScreen(const QString &name);
    QString waitPushed(int depth, const QString &what);
    QString popMenuScreen();
    QString openPopup(QObject *root, const QString &buttonName);
    QString closePopups(QObject *root);
    QString registerAccount();
    QString waitForOurTurn();

    QPointer<QQuickWindow> window_;
    std::function<QString(const QString &)> askCode_;
    QList<Step> steps_;
    qsizetype next_ = 0;
};
