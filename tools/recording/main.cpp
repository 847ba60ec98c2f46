// coinche-record-game: plays one coinche training game against a running
// coinche-server and writes the server's frames to a file, one per line.
//   coinche-record-game ws://127.0.0.1:PORT game.jsonl
#include "GameRecorder.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QTimer>

#include <cstdio>

// Checks the arguments, then lets the event loop run until the recorder finishes or the time is
// up. Exit codes: 0 for a complete recording, 1 for a failed one, 2 for bad arguments or an output
// that cannot be opened.
int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Records the server frames of one coinche training game."));
    parser.addHelpOption();
    parser.addPositionalArgument(QStringLiteral("url"), QStringLiteral("Server address (ws://...)."));
    parser.addPositionalArgument(QStringLiteral("output"), QStringLiteral("File written, one frame a line."));
    parser.addOptions({
        {"name", "Guest pseudonym.", "pseudo", "Enregistreur"},
        {"timeout", "Seconds before giving up.", "seconds", "120"},
    });
    parser.process(app);
    const QStringList arguments = parser.positionalArguments();
    // showHelp ends the process, so both arguments exist below.
    if (arguments.size() != 2)
        parser.showHelp(2);
    const QUrl url(arguments.at(0));
    if (!url.isValid() || (url.scheme() != QLatin1String("ws") && url.scheme() != QLatin1String("wss"))) {
        std::fprintf(stderr, "not a WebSocket address: %s\n", qPrintable(arguments.at(0)));
        return 2;
    }
    // Declared before the recorder, which holds a pointer to it, and so destroyed after it.
    QFile output(arguments.at(1));
    if (!output.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        std::fprintf(stderr, "cannot write %s: %s\n", qPrintable(output.fileName()),
                     qPrintable(output.errorString()));
        return 2;
    }

    GameRecorder recorder(url, parser.value("name"), &output);
    // Stays 1 unless a complete game is reported, which is how a timeout ends as a failure.
    int status = 1;
    QObject::connect(&recorder, &GameRecorder::finished, &app,
                     [&](bool complete, const QString &reason) {
                         std::fprintf(stderr, "%s: %s\n", complete ? "recorded" : "failed",
                                      qPrintable(reason));
                         status = complete ? 0 : 1;
                         app.quit();
                     });
    // Fractions of a second count: 0.5 becomes 500 ms.
    QTimer::singleShot(int(parser.value("timeout").toDouble() * 1000), &app, [&] {
        std::fprintf(stderr, "failed: no game over within %s s\n", qPrintable(parser.value("timeout")));
        app.quit();
    });
    recorder.start();
    app.exec();
    output.close();
    // Closing flushes what is still buffered, so the error is read afterwards: a failed flush
    // gives 1 even when the game reached its end.
    return output.error() == QFileDevice::NoError ? status : 1;
}
