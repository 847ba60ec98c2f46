// The floor scene of the idle measure: a plain Qt Quick window of the given
// size with only the named decorations moving (floors/Floor.qml).
//
//     idle_cpu_floor --size 1088x675 --decorations stars,suits
//
// It prints "ready" once shown; then a line "frames" on its standard input
// is answered "frames <n>", the frames swapped since the start, and a line
// "drawn" is answered "drawn <share>", the share of the window's pixels
// drawn on beyond the sky (DrawnShare.h).

#include "DrawnShare.h"
#include "FrameCount.h"

#include <QCommandLineParser>
#include <QFile>
#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQuickWindow>
#include <QSize>
#include <QSocketNotifier>
#include <QStringList>
#include <QUrl>

#include <cstdio>

int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Floor scene of the idle CPU measure"));
    parser.addHelpOption();
    parser.addOptions({
        {QStringLiteral("size"), QStringLiteral("Window size, WIDTHxHEIGHT."), QStringLiteral("size"),
         QStringLiteral("1024x768")},
        {QStringLiteral("decorations"), QStringLiteral("Comma-separated: stars, suits, bannerButton, loading, fill:<share>."),
         QStringLiteral("names")},
    });
    parser.process(app);

    const QStringList size = parser.value(QStringLiteral("size")).split(QLatin1Char('x'));
    const int width = size.value(0).toInt();
    const int height = size.value(1).toInt();
    if (width <= 0 || height <= 0) {
        std::fprintf(stderr, "--size: WIDTHxHEIGHT expected\n");
        return 2;
    }
    const QStringList decorations =
        parser.value(QStringLiteral("decorations")).split(QLatin1Char(','), Qt::SkipEmptyParts);

    QQmlApplicationEngine engine;
    engine.setInitialProperties({{QStringLiteral("width"), width},
                                 {QStringLiteral("height"), height},
                                 {QStringLiteral("decorations"), decorations}});
    engine.load(QUrl(QStringLiteral("qrc:/floor/Floor.qml")));
    auto *window = engine.rootObjects().isEmpty() ? nullptr
                                                  : qobject_cast<QQuickWindow *>(engine.rootObjects().first());
    if (!window)
        return 1;
    const FrameCount frameCount(window);

    QFile input;
    input.open(stdin, QIODevice::ReadOnly | QIODevice::Unbuffered);
    QSocketNotifier commands(fileno(stdin), QSocketNotifier::Read);
    QObject::connect(&commands, &QSocketNotifier::activated, &app, [&] {
        const QByteArray command = input.readLine().trimmed();
        if (command == "frames") {
            std::printf("frames %llu\n", static_cast<unsigned long long>(frameCount.frames()));
            std::fflush(stdout);
        } else if (command == "drawn") {
            std::printf("drawn %.4f\n", drawnShare(window->grabWindow()));
            std::fflush(stdout);
        } else if (input.atEnd()) {
            commands.setEnabled(false);
        }
    });
    std::printf("ready\n");
    std::fflush(stdout);
    return app.exec();
}
