// The client, started as the application starts it, taken from screen to
// screen on request so that measure.py can read its CPU time on each.
//
// Lines on standard input: "next" goes to the next screen, "quit" ends,
// "eval <expression>" evaluates a QML expression in the window's context
// and answers "= <value>" (to try what a screen costs without a part),
// "frames" answers "frames <n>", the frames swapped since the start,
// "drawn" answers "drawn <share>", the share of the window's pixels drawn on
// beyond the sky (DrawnShare.h).
// Lines on standard output: "at <screen> <width>x<height>"
// once a screen is shown, "skip <screen> <why>" when it cannot be reached,
// "code? <email>" when the registration needs the e-mail code (answered by
// a line "code <digits>", empty when none came), and "end" after the last.
// With --shots DIR, each screen reached is also saved as DIR/<screen>.png.

#include "ClientSession.h"
#include "DrawnShare.h"
#include "FrameCount.h"
#include "LaunchOptions.h"
#include "RendererChoice.h"
#include "ScreenTour.h"
#include "ViewStartup.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQmlContext>
#include <QQmlEngineExtensionPlugin>
#include <QQmlExpression>
#include <QQuickWindow>
#include <QSocketNotifier>
#include <QTest>

#include <cstdio>

Q_IMPORT_QML_PLUGIN(Coinche_NetworkPlugin)
Q_IMPORT_QML_PLUGIN(Coinche_AppPlugin)
Q_IMPORT_QML_PLUGIN(Coinche_GamePlugin)

namespace {

void say(const QString &line)
{
    std::printf("%s\n", qPrintable(line));
    std::fflush(stdout);
}

} // namespace

int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    viewstartup::setIdentity();

    QCommandLineParser parser;
    const QCommandLineOption shotsOption(QStringLiteral("shots"),
                                         QStringLiteral("Folder where each screen reached is saved as a picture."),
                                         QStringLiteral("folder"));
    parser.addOption(shotsOption);
    const LaunchOptions options = parseLaunchOptions(parser, QCoreApplication::arguments());
    const QString shotsFolder = parser.value(shotsOption);
    if (!shotsFolder.isEmpty())
        QDir().mkpath(shotsFolder);
    const QString systemFontFamily = viewstartup::prepareLook();
    // The scene graph the application itself would choose here.
    const rendererchoice::Decision renderer = rendererchoice::chooseSceneGraph();
    std::fprintf(stderr, "scene graph: %s (%s)\n",
                 QQuickWindow::sceneGraphBackend() == QLatin1String("software") ? "software" : "default",
                 qPrintable(renderer.reason));

    // The session first, so that the engine, and the views with it, goes
    // before the connection object they read.
    ClientSession session(options, systemFontFamily);
    QQmlApplicationEngine engine;
    session.loadRootView(engine);
    const auto roots = engine.rootObjects();
    auto *window = roots.isEmpty() ? nullptr : qobject_cast<QQuickWindow *>(roots.first());
    if (!window) {
        say(QStringLiteral("fail no window"));
        return 1;
    }

    // The measured client is the application in front, as a player sees
    // it: the views stop their decorations while it is in the background,
    // and a display without a window manager gives no window the focus.
    window->requestActivate();
    const FrameCount frameCount(window);

    QFile input;
    input.open(stdin, QIODevice::ReadOnly | QIODevice::Unbuffered);
    const auto readLine = [&input] { return QString::fromUtf8(input.readLine()).trimmed(); };

    ScreenTour tour(window, [&](const QString &email) {
        say(QStringLiteral("code? ") + email);
        const QString answer = readLine();
        return answer.startsWith(QLatin1String("code ")) ? answer.mid(5).trimmed() : QString();
    });

    QSocketNotifier commands(fileno(stdin), QSocketNotifier::Read);
    QObject::connect(&commands, &QSocketNotifier::activated, &app, [&] {
        const QString command = readLine();
        if (command == QLatin1String("quit") || input.atEnd()) {
            commands.setEnabled(false);
            QCoreApplication::quit();
            return;
        }
        if (command == QLatin1String("frames")) {
            say(QStringLiteral("frames %1").arg(frameCount.frames()));
            return;
        }
        if (command == QLatin1String("drawn")) {
            say(QStringLiteral("drawn %1").arg(drawnShare(window->grabWindow()), 0, 'f', 4));
            return;
        }
        if (command.startsWith(QLatin1String("eval "))) {
            QQmlExpression expression(qmlContext(window), window, command.mid(5));
            const QVariant value = expression.evaluate();
            say(QStringLiteral("= ") + (expression.hasError() ? expression.error().toString() : value.toString()));
            return;
        }
        if (command != QLatin1String("next"))
            return;
        commands.setEnabled(false);
        if (tour.finished()) {
            say(QStringLiteral("end"));
        } else {
            const ScreenTour::Stop stop = tour.next();
            if (stop.problem.isEmpty() && !shotsFolder.isEmpty()) {
                // Pictures loaded in the background and the first frames
                // settle before the picture is taken.
                QTest::qWait(1000);
                const QString file = QDir(shotsFolder).filePath(stop.screen + QStringLiteral(".png"));
                if (!window->grabWindow().save(file))
                    qWarning("idle tour: could not save %s", qPrintable(file));
            }
            if (stop.problem.isEmpty())
                say(QStringLiteral("at %1 %2x%3").arg(stop.screen).arg(window->width()).arg(window->height()));
            else
                say(QStringLiteral("skip %1 %2").arg(stop.screen, stop.problem));
        }
        commands.setEnabled(true);
    });

    return app.exec();
}
