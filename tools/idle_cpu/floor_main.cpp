// The floor scene of the idle measure: a plain Qt Quick window of the given
// size with only the named decorations moving (floors/Floor.qml).
//
//     idle_cpu_floor --size 1088x675 --decorations stars,suits

#include <QCommandLineParser>
#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QSize>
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
        {QStringLiteral("decorations"), QStringLiteral("Comma-separated: stars, suits, bannerButton, loading."),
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
    if (engine.rootObjects().isEmpty())
        return 1;
    std::printf("ready\n");
    std::fflush(stdout);
    return app.exec();
}
