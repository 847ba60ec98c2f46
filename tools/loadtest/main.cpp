// coinche-loadtest: N simulated players on loopback, each playing training
// games back to back as fast as the server allows. Prints games completed
// per second, the move round trip (median, 99th percentile) and, given the
// server's process id, its CPU use and resident memory over the run.
#include "LoadClient.h"
#include "ProcessSample.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTimer>

#include <algorithm>
#include <cstdio>

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Load tool for coinche-server."));
    parser.addHelpOption();
    parser.addOptions({
        {"url", "Server address.", "url", "ws://127.0.0.1:1234"},
        {"clients", "Simulated players.", "n", "100"},
        {"mode", "coinche or belote.", "mode", "coinche"},
        {"warmup", "Seconds before measuring.", "s", "3"},
        {"duration", "Seconds measured.", "s", "20"},
        {"think-ms", "Pause of a player before each move.", "ms", "0"},
        {"server-pid", "Process id of the server, for its CPU and memory.", "pid"},
    });
    parser.process(app);
    const int count = parser.value("clients").toInt();
    const int warmupMs = int(parser.value("warmup").toDouble() * 1000);
    const int durationMs = int(parser.value("duration").toDouble() * 1000);
    const qint64 serverPid = parser.value("server-pid").toLongLong();

    QList<LoadClient*> clients;
    for (int i = 0; i < count; ++i) {
        clients << new LoadClient(i, QUrl(parser.value("url")), parser.value("mode"),
                                  parser.value("think-ms").toInt(), &app);
        // Spread the connections over the warm-up instead of one burst.
        QTimer::singleShot(i * warmupMs / std::max(1, 2 * count), clients.last(), &LoadClient::start);
    }

    ProcessSample before;
    QElapsedTimer measured;
    QTimer::singleShot(warmupMs, &app, [&] {
        for (LoadClient* c : clients) c->measuring = true;
        if (serverPid) before = ProcessSample::of(serverPid);
        measured.start();
    });
    QTimer::singleShot(warmupMs + durationMs, &app, [&] {
        const double seconds = measured.elapsed() / 1000.0;
        std::vector<qint64> all;
        int games = 0, errors = 0, registered = 0;
        for (LoadClient* c : clients) {
            c->measuring = false;
            all.insert(all.end(), c->latenciesUs.begin(), c->latenciesUs.end());
            games += c->gamesCompleted;
            errors += c->errors;
            registered += c->registered();
        }
        std::sort(all.begin(), all.end());
        auto percentile = [&all](double p) {
            return all.empty() ? 0.0 : all[std::min(all.size() - 1, size_t(p * double(all.size())))] / 1000.0;
        };
        std::printf("clients %d (registered %d), %.1f s measured\n", count, registered, seconds);
        std::printf("games completed: %d (%.2f per second)\n", games, games / seconds);
        std::printf("moves timed: %zu (%.0f per second); round trip median %.2f ms, p99 %.2f ms, max %.2f ms\n",
                    all.size(), all.size() / seconds, percentile(0.5), percentile(0.99), percentile(1.0));
        std::printf("errors received: %d\n", errors);
        if (serverPid) {
            const ProcessSample after = ProcessSample::of(serverPid);
            std::printf("server CPU %.1f %% of one core; resident %lld MiB (peak %lld MiB)\n",
                        100.0 * after.cpuSecondsSince(before) / seconds, after.rssKiB / 1024, after.peakRssKiB / 1024);
        }
        std::fflush(stdout);
        app.quit();
    });
    return app.exec();
}
