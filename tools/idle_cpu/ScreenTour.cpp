/*
 * Walks a running QML window through a fixed tour of screens, from the welcome page to a game
 * table waiting for the player. The constructor only records the steps; each call to next() runs
 * one of them and reports the screen's name with a problem text. Each step starts from where the
 * one before it left the window, so the list's order is part of the logic. Throughout, an empty
 * QString means success and any other text says what went wrong. Steps act by clicking items,
 * invoking QML methods or evaluating expressions, then poll properties with QTest::qWaitFor, which
 * keeps the event loop running until the state is reached or the timeout ends.
 */
#include "ScreenTour.h"

#include <QDateTime>
#include <QMetaObject>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQmlExpression>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

namespace {

// Long enough for the server's answers and the stack's transitions on a
// loaded machine.
constexpr int kScreenTimeoutMs = 20000;
// A training game deals and bids for a while before it is the player's turn.
constexpr int kTurnTimeoutMs = 120000;

// The object of that name under root. Items made by a Repeater have their
// container as visual parent only, so the visual children are searched too.
QObject *findNamed(QObject *root, const QString &name)
{
    // Taking from the front and appending at the back makes the search breadth-first: when several
    // objects share the name, the one nearest to root wins.
    QList<QObject *> pending{root};
    while (!pending.isEmpty()) {
        QObject *object = pending.takeFirst();
        // A null root ends up here too: it is skipped, the list is empty and the result is null.
        if (!object)
            continue;
        // The root itself does not count as a match, only what lies below it.
        if (object != root && object->objectName() == name)
            return object;
        for (QObject *child : object->children())
            pending.append(child);
        if (auto *item = qobject_cast<QQuickItem *>(object)) {
            for (QQuickItem *child : item->childItems()) {
                // A child whose QObject parent is this item was already queued by the loop above;
                // only purely visual children are added here.
                if (child->parent() != item)
                    pending.append(child);
            }
        }
    }
    return nullptr;
}

QString uniqueSuffix()
{
    // At most eight digits, repeating after 100000000 ms, a little under 28 hours. There is no
    // zero padding: a clock at 1700000012345 gives "12345".
    return QString::number(QDateTime::currentMSecsSinceEpoch() % 100000000);
}

} // namespace

ScreenTour::ScreenTour(QQuickWindow *window, std::function<QString(const QString &)> askCode,
                       QObject *parent)
    : QObject(parent), window_(window), askCode_(std::move(askCode))
{
    // The lambdas capture this and run later, from next(). When adding or moving a step, check
    // what the following one expects: which screen is current, how deep the stack is and whether a
    // popup is open.
    steps_ = {
        {QStringLiteral("welcome"), [this] {
             QString problem = waitLoginScreen(QStringLiteral("welcomeScreen"));
             if (!problem.isEmpty())
                 return problem;
             // The screen can be up while its buttons are still disabled, so reaching it is not
             // enough. The problem text adds the connection state, to tell a missing link from
             // another cause.
             QObject *button = findNamed(loginScreen(), QStringLiteral("registerButton"));
             if (!button || !QTest::qWaitFor([button] { return button->property("enabled").toBool(); },
                                             kScreenTimeoutMs))
                 return QStringLiteral("the welcome buttons stay disabled (link up: %1)")
                     .arg(evaluate(window_, QStringLiteral("networkManager.connected")).toBool());
             return QString();
         }},
        {QStringLiteral("register"), [this] {
             QString problem = clickChild(loginScreen(), QStringLiteral("registerButton"));
             return problem.isEmpty() ? waitLoginScreen(QStringLiteral("registerScreen")) : problem;
         }},
        {QStringLiteral("signIn"), [this] {
             // The tour stands on the register screen here, so it goes back to the welcome screen
             // first. That wait matters: loginScreen() is read anew for the next click, and the
             // sign-in button must be looked up on the welcome screen.
             QString problem = clickChild(loginScreen(), QStringLiteral("backButton"));
             if (problem.isEmpty())
                 problem = waitLoginScreen(QStringLiteral("welcomeScreen"));
             if (problem.isEmpty())
                 problem = clickChild(loginScreen(), QStringLiteral("signInButton"));
             return problem.isEmpty() ? waitLoginScreen(QStringLiteral("signInScreen")) : problem;
         }},
        {QStringLiteral("guest"), [this] {
             QString problem = clickChild(loginScreen(), QStringLiteral("backButton"));
             if (problem.isEmpty())
                 problem = waitLoginScreen(QStringLiteral("welcomeScreen"));
             if (problem.isEmpty())
                 problem = clickChild(loginScreen(), QStringLiteral("guestButton"));
             return problem.isEmpty() ? waitLoginScreen(QStringLiteral("guestScreen")) : problem;
         }},
        {QStringLiteral("guestAvatarPopup"), [this] {
             // The popup is left open on purpose for the caller to see; the mainMenu step closes
             // it.
             return openPopup(loginScreen(), QStringLiteral("avatarChoiceButton"));
         }},
        {QStringLiteral("mainMenu"), [this] {
             QString problem = closePopups(loginScreen());
             if (problem.isEmpty())
                 problem = clickChild(loginScreen(), QStringLiteral("backButton"));
             if (problem.isEmpty())
                 problem = waitLoginScreen(QStringLiteral("welcomeScreen"));
             // From the welcome screen, the menu is reached by creating an account, not by
             // entering as a guest.
             return problem.isEmpty() ? registerAccount() : problem;
         }},
        {QStringLiteral("avatarPopup"), [this] {
             QObject *menu = mainMenu();
             if (!menu)
                 return QStringLiteral("not at the main menu");
             QString problem = clickChild(menu, QStringLiteral("avatarTile"));
             if (!problem.isEmpty())
                 return problem;
             // This popup hangs on the menu, not on the clicked tile, so openPopup(), which reads
             // the button's own "popup" property, does not fit.
             auto *popup = menu->property("avatarPopup").value<QObject *>();
             if (!popup || !QTest::qWaitFor([popup] { return popup->property("opened").toBool(); },
                                            kScreenTimeoutMs))
                 return QStringLiteral("the avatar popup did not open");
             return QString();
         }},
        {QStringLiteral("bannerList"), [this] {
             QObject *menu = mainMenu();
             // A missing menu and a missing property both give a null selector, so one test covers
             // the two.
             auto *selector = menu ? menu->property("avatarSelector").value<QObject *>() : nullptr;
             if (!selector)
                 return QStringLiteral("no avatar selector");
             QString problem = clickChild(selector, QStringLiteral("bannerButton"));
             if (!problem.isEmpty())
                 return problem;
             if (!QTest::qWaitFor([selector] { return selector->property("bannerListOpen").toBool(); },
                                  kScreenTimeoutMs))
                 return QStringLiteral("the banner list did not open");
             return QString();
         }},
        {QStringLiteral("statistics"), [this] {
             QString problem = closePopups(mainMenu());
             if (!problem.isEmpty())
                 return problem;
             // closePopups() fails on a null root, so this is reached only after a menu was found.
             // The result of the call is not read: if nothing is pushed, waitPushed() times out
             // and reports it.
             QMetaObject::invokeMethod(mainMenu(), "statsRequested");
             return waitPushed(2, QStringLiteral("statistics"));
         }},
        {QStringLiteral("settings"), [this] {
             // Back to depth 1 first. Otherwise the depth would already be 2 and waitPushed()
             // could take the previous screen for the new one.
             QString problem = popMenuScreen();
             if (!problem.isEmpty())
                 return problem;
             QMetaObject::invokeMethod(mainMenu(), "settingsRequested");
             return waitPushed(2, QStringLiteral("settings"));
         }},
        {QStringLiteral("rules"), [this] {
             QString problem = popMenuScreen();
             if (!problem.isEmpty())
                 return problem;
             QMetaObject::invokeMethod(mainMenu(), "rulesRequested");
             return waitPushed(2, QStringLiteral("rules"));
         }},
        {QStringLiteral("friends"), [this] {
             QString problem = popMenuScreen();
             if (!problem.isEmpty())
                 return problem;
             QMetaObject::invokeMethod(mainMenu(), "friendsRequested");
             return waitPushed(2, QStringLiteral("friends"));
         }},
        {QStringLiteral("privateGame"), [this] {
             QString problem = popMenuScreen();
             if (!problem.isEmpty())
                 return problem;
             QMetaObject::invokeMethod(mainMenu(), "privateGameRequested");
             return waitPushed(2, QStringLiteral("private game"));
         }},
        {QStringLiteral("lobbyRoom"), [this] {
             // The lobby the server opens for its host comes on top.
             evaluate(window_, QStringLiteral("networkManager.createPrivateLobby()"));
             // Depth 3 is the main menu, the private game screen left by the previous step, and
             // the lobby above them.
             return waitPushed(3, QStringLiteral("lobby room"));
         }},
        {QStringLiteral("loading"), [this] {
             evaluate(window_, QStringLiteral("networkManager.leaveLobby()"));
             // In a StackView, pop(null) removes everything above the first item, here both the
             // lobby and the private game screen.
             evaluate(stackView(), QStringLiteral("pop(null)"));
             QString problem = waitStill(stackView(), QStringLiteral("the main menu"));
             if (!problem.isEmpty())
                 return problem;
             // The screen the window shows between "players found" and the
             // table, held before its table is loaded.
             evaluate(stackView(), QStringLiteral(
                 "push(\"qrc:/qml/GameLoadingScreen.qml\", { minRatio: Qt.binding(() => mainWindow.minRatio) })"));
             return waitPushed(2, QStringLiteral("loading screen"));
         }},
        {QStringLiteral("table"), [this] {
             evaluate(stackView(), QStringLiteral("pop(null)"));
             QString problem = waitStill(stackView(), QStringLiteral("the main menu"));
             if (!problem.isEmpty())
                 return problem;
             problem = clickChild(mainMenu(), QStringLiteral("trainingButton"));
             if (!problem.isEmpty())
                 return problem;
             // The training game counts as loaded once the current screen exposes a non-null
             // gameView.
             if (!QTest::qWaitFor([this] {
                     QQuickItem *screen = currentScreen();
                     return screen && screen->property("gameView").value<QObject *>();
                 }, kScreenTimeoutMs))
                 return QStringLiteral("no game table loaded");
             return waitForOurTurn();
         }},
    };
}

QStringList ScreenTour::screens() const
{
    // Names come in tour order and no step is run, so a caller can list the screens beforehand.
    QStringList names;
    for (const Step &step : steps_)
        names << step.screen;
    return names;
}

ScreenTour::Stop ScreenTour::next()
{
    Stop stop;
    if (finished())
        return stop;
    // The index moves on before the step runs, so a failed step is not retried: the next call
    // takes the following step from wherever this one stopped.
    const Step &step = steps_.at(next_++);
    stop.screen = step.screen;
    stop.problem = step.reach();
    if (stop.problem.isEmpty()) {
        window_->requestActivate();
        // The pointer rests outside the content, over the letterbox band or
        // the window's edge, so that no hover effect stays on.
        QTest::mouseMove(window_, QPoint(1, 1));
    }
    return stop;
}

QObject *ScreenTour::stackView() const
{
    // If the property is missing, the QVariant is invalid and converts to a null pointer, which
    // the callers test for.
    return window_ ? window_->property("stackView").value<QObject *>() : nullptr;
}

QQuickItem *ScreenTour::currentScreen() const
{
    QObject *stack = stackView();
    return stack ? stack->property("currentItem").value<QQuickItem *>() : nullptr;
}

QObject *ScreenTour::loginStack() const
{
    QQuickItem *screen = currentScreen();
    // The login screens live in a second stack inside the current screen of the outer one. A
    // screen without that property gives null.
    return screen ? screen->property("loginStack").value<QObject *>() : nullptr;
}

QQuickItem *ScreenTour::loginScreen() const
{
    QObject *stack = loginStack();
    return stack ? stack->property("currentItem").value<QQuickItem *>() : nullptr;
}

QObject *ScreenTour::mainMenu() const
{
    // Once signed in, the main menu is the root of the stack.
    auto *root = evaluate(stackView(), QStringLiteral("get(0)")).value<QObject *>();
    // Before sign-in the root is another screen and the name test gives null, which lets
    // registerAccount() wait for this to become non-null.
    return root && root->objectName() == QLatin1String("mainMenuScreen") ? root : nullptr;
}

QObject *ScreenTour::gameModel() const
{
    return evaluate(window_, QStringLiteral("gameModel")).value<QObject *>();
}

QVariant ScreenTour::evaluate(QObject *scope, const QString &expression) const
{
    if (!scope)
        return {};
    // The expression runs in the scope object's own QML context, so it can use the names visible
    // there, such as networkManager for the window.
    QQmlExpression script(qmlContext(scope), scope, expression);
    // An error is only logged and the caller gets the value as it is; a step notices a failed
    // expression through the wait that follows it.
    const QVariant value = script.evaluate();
    if (script.hasError())
        qWarning("idle tour: %s: %s", qPrintable(expression), qPrintable(script.error().toString()));
    return value;
}

QString ScreenTour::click(QObject *object)
{
    auto *item = qobject_cast<QQuickItem *>(object);
    if (!item || !window_)
        return QStringLiteral("nothing to click");
    // mapToScene applies the position and scaling of the parents. An unscaled 101 by 40 item at
    // (10, 20) has its centre at (60.5, 40), rounded to (61, 40).
    const QPointF centre = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
    // The click goes to the window, not to the item, so whatever lies on top at that point
    // receives it. Success here means only that the click was sent.
    QTest::mouseClick(window_, Qt::LeftButton, Qt::NoModifier, centre.toPoint());
    return QString();
}

QString ScreenTour::clickChild(QObject *root, const QString &name)
{
    QObject *child = root ? findNamed(root, name) : nullptr;
    if (!child)
        return QStringLiteral("no %1 to click").arg(name);
    // Qt Quick does not deliver mouse events to a disabled item, so a click sent too early would
    // be lost.
    if (!QTest::qWaitFor([child] { return child->property("enabled").toBool(); }, kScreenTimeoutMs))
        return QStringLiteral("%1 stays disabled").arg(name);
    return click(child);
}

QString ScreenTour::waitStill(QObject *stack, const QString &what)
{
    if (!stack || !QTest::qWaitFor([stack] { return !stack->property("busy").toBool(); }, kScreenTimeoutMs))
        return QStringLiteral("%1 still moving").arg(what);
    return QString();
}

QString ScreenTour::waitLoginScreen(const QString &name)
{
    // Both stacks are read again on each poll, because the current screen changes while waiting.
    // The inner and the outer stack must both be at rest. stackView() needs no null test: a
    // non-null login stack was reached through it.
    const bool shown = QTest::qWaitFor([this, name] {
        QObject *stack = loginStack();
        QQuickItem *screen = loginScreen();
        return stack && screen && screen->objectName() == name && !stack->property("busy").toBool()
               && !stackView()->property("busy").toBool();
    }, kScreenTimeoutMs);
    return shown ? QString() : QStringLiteral("%1 not shown").arg(name);
}

QString ScreenTour::waitPushed(int depth, const QString &what)
{
    const bool shown = QTest::qWaitFor([this, depth] {
        QObject *stack = stackView();
        // Only the number of screens is compared, not which one is on top; the text in what serves
        // the message alone.
        return stack && stack->property("depth").toInt() == depth && !stack->property("busy").toBool();
    }, kScreenTimeoutMs);
    return shown ? QString() : QStringLiteral("%1 not shown").arg(what);
}

QString ScreenTour::popMenuScreen()
{
    evaluate(stackView(), QStringLiteral("pop(null)"));
    return waitPushed(1, QStringLiteral("the main menu"));
}

QString ScreenTour::openPopup(QObject *root, const QString &buttonName)
{
    QObject *button = root ? findNamed(root, buttonName) : nullptr;
    auto *popup = button ? button->property("popup").value<QObject *>() : nullptr;
    if (!popup)
        return QStringLiteral("no popup behind %1").arg(buttonName);
    QString problem = click(button);
    if (!problem.isEmpty())
        return problem;
    // "opened" turns true when the enter transition has ended, so the popup is at rest on success.
    if (!QTest::qWaitFor([popup] { return popup->property("opened").toBool(); }, kScreenTimeoutMs))
        return QStringLiteral("the popup of %1 did not open").arg(buttonName);
    return QString();
}

QString ScreenTour::closePopups(QObject *root)
{
    if (!root)
        return QStringLiteral("no screen");
    QList<QObject *> open;
    for (QObject *object : root->findChildren<QObject *>()) {
        // Popups are not QQuickItems and their class is private to Qt, hence the search among
        // QObject children and the test by class name.
        if (object->inherits("QQuickPopup") && object->property("visible").toBool()) {
            QMetaObject::invokeMethod(object, "close");
            open << object;
        }
    }
    // close() may start an exit transition during which the popup is still visible, so each one
    // closed here is waited for. With none open, the wait succeeds at once.
    const bool closed = QTest::qWaitFor([&open] {
        for (QObject *popup : open) {
            if (popup->property("visible").toBool())
                return false;
        }
        return true;
    }, kScreenTimeoutMs);
    return closed ? QString() : QStringLiteral("a popup stays open");
}

// Creates an account through the registration screen, as a new player does:
// the window then shows the main menu for that account.
QString ScreenTour::registerAccount()
{
    QString problem = clickChild(loginScreen(), QStringLiteral("registerButton"));
    if (problem.isEmpty())
        problem = waitLoginScreen(QStringLiteral("registerScreen"));
    if (!problem.isEmpty())
        return problem;
    QQuickItem *form = loginScreen();
    const QString suffix = uniqueSuffix();
    const QString email = QStringLiteral("idle%1@example.org").arg(suffix);
    // The name takes the last six digits: suffix 12345678 gives "Idle345678". A shorter suffix is
    // used whole.
    form->property("pseudoField").value<QObject *>()->setProperty("text", QStringLiteral("Idle%1").arg(suffix.right(6)));
    form->property("emailField").value<QObject *>()->setProperty("text", email);
    form->property("passwordField").value<QObject *>()->setProperty("text", QStringLiteral("idle-measure-%1").arg(suffix));
    form->setProperty("consentGiven", true);
    QMetaObject::invokeMethod(form, "submitForm");
    // The form moves to its code step only after the submission went through; if it does not, its
    // own error text goes into the problem.
    if (!QTest::qWaitFor([form] { return form->property("showVerificationStep").toBool(); }, kScreenTimeoutMs))
        return QStringLiteral("no verification code sent: %1").arg(form->property("formError").toString());
    // The callback given to the constructor must return the code for this address before the tour
    // goes on; an empty answer counts as failure.
    const QString code = askCode_(email);
    if (code.isEmpty())
        return QStringLiteral("no verification code for %1").arg(email);
    form->property("codeField").value<QObject *>()->setProperty("text", code);
    QMetaObject::invokeMethod(form, "submitCode");
    if (!QTest::qWaitFor([this] { return mainMenu() != nullptr; }, kScreenTimeoutMs))
        return QStringLiteral("registration did not lead to the main menu");
    // The menu can already be the stack's root while the transition to it still runs.
    return waitStill(stackView(), QStringLiteral("the main menu"));
}

// The table waits for the player once it is the player's turn to bid or to
// play, the deal is over (the player holds its cards: at the start of a game
// the turn is already known while "Bonne partie !" shows and nothing has been
// dealt) and the turn gauge has run out, after which nothing on it moves.
QString ScreenTour::waitForOurTurn()
{
    const bool ourTurn = QTest::qWaitFor([this] {
        QObject *model = gameModel();
        if (!model)
            return false;
        const int me = model->property("myPosition").toInt();
        const bool bidding = model->property("biddingPhase").toBool();
        // The model keeps the turn in two properties, one for the auction and one for play;
        // reading the wrong one would compare a stale seat.
        const int turn = bidding ? model->property("biddingPlayer").toInt()
                                 : model->property("currentPlayer").toInt();
        // The seat number selects the property: myPosition 2 reads "player2Hand". The name's
        // buffer lives only to the end of this statement, so it has to be used within it.
        const auto *hand = model->property(qPrintable(QStringLiteral("player%1Hand").arg(me))).value<QObject *>();
        return turn == me && model->property("distributionPhase").toInt() == 0
            && !model->property("showGoodGameAnimation").toBool() && hand
            && hand->property("count").toInt() >= 5;
    }, kTurnTimeoutMs);
    if (!ourTurn)
        return QStringLiteral("the player's turn never came");
    // In the auction the bidding panel keeps its own clock; in play the model.
    const bool gaugeOut = QTest::qWaitFor([this] {
        QObject *model = gameModel();
        if (!model)
            return false;
        // The phase is read on each poll, so the wait follows the right clock even if the auction
        // ends meanwhile.
        if (!model->property("biddingPhase").toBool())
            return model->property("playTimeRemaining").toInt() <= 0;
        for (const char *name : {"annoncesPanel", "beloteAnnoncesPanel"}) {
            QObject *panel = findNamed(window_, QLatin1String(name));
            // Whichever of the two panels is visible holds the running clock. With neither
            // visible, the poll answers false and the wait goes on.
            if (panel && panel->property("visible").toBool())
                return panel->property("timeRemaining").toInt() <= 0;
        }
        return false;
    }, kTurnTimeoutMs);
    // This wait has its own full timeout, so the two together can last 240 seconds before the step
    // fails.
    return gaugeOut ? QString() : QStringLiteral("the turn gauge never ran out");
}
