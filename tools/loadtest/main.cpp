// coinche-loadtest: N simulated players on loopback, each playing training
// games back to back as fast as the server allows (or paced). Prints games
// completed per second, the move round trip (median, 99th percentile) and,
// given the server's process id, its CPU use and resident memory over the
// run.
//
// With an account storm (sign-ins and registrations per second), the run
// measures three windows of the same length one after the other: calm,
// storm, calm again, and prints the round trip of each, so that the effect
// of the account work on the games is read from one run.
//
// A paced run against the rule bots (other bots cost far more per move than
// the server's own work), the server given no animation pauses and no cap on
// connections per address:
//   coinche-server --port 23430 --pace 0 --max-per-address 0
//       --bot-play rule --bot-bidding rule --settings server.ini &
//   coinche-loadtest --url ws://127.0.0.1:23430 --clients 1000 --think-ms 500
//       --warmup 10 --duration 30 --server-pid $!
// (each command on one line)
// with, for the storm, --duration 20 --signins-per-second 20
// --registrations-per-second 2 --accounts-settings server.ini. On a shared
// machine write the load average beside every figure.
#include "AccountStorm.h"
#include "EpollEventDispatcher.h"
#include "LoadClient.h"
#include "ProcessSample.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QScopeGuard>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace {

double percentileMs(std::vector<qint64>& samples, double p)
{
    if (samples.empty()) return 0.0;
    std::sort(samples.begin(), samples.end());
    return samples[std::min(samples.size() - 1, size_t(p * double(samples.size())))] / 1000.0;
}

} // namespace

int main(int argc, char* argv[])
{
    // A thousand client sockets on one thread: on Qt's own dispatcher each
    // turn of the tool's loop polls all of them, and that time would be read
    // as the server's round trip. Read before the application exists.
    bool qtDispatcher = false;
    for (int i = 1; i < argc; ++i) qtDispatcher |= std::strcmp(argv[i], "--qt-dispatcher") == 0;
    if (!qtDispatcher) QCoreApplication::setEventDispatcher(new EpollEventDispatcher);
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Load tool for coinche-server."));
    parser.addHelpOption();
    parser.addOptions({
        {"url", "Server address.", "url", "ws://127.0.0.1:1234"},
        {"clients", "Simulated players.", "n", "100"},
        {"mode", "coinche or belote.", "mode", "coinche"},
        {"warmup", "Seconds before measuring.", "s", "3"},
        {"duration", "Seconds measured (per window with a storm).", "s", "20"},
        {"think-ms", "Pause of a player before each move.", "ms", "0"},
        {"server-pid", "Process id of the server, for its CPU and memory.", "pid"},
        {"signins-per-second", "Account sign-ins during the storm window.", "rate", "0"},
        {"registrations-per-second", "Verification codes asked for during the storm window.", "rate", "0"},
        {"accounts-settings", "The server's settings file: the storm's accounts are seeded into its database.",
         "file"},
        {"storm-accounts", "Accounts the sign-ins cycle through.", "n", "200"},
        {"qt-dispatcher", "The clients on Qt's own event dispatcher instead of epoll."},
    });
    parser.process(app);
    const int count = parser.value("clients").toInt();
    const int warmupMs = int(parser.value("warmup").toDouble() * 1000);
    const int durationMs = int(parser.value("duration").toDouble() * 1000);
    const qint64 serverPid = parser.value("server-pid").toLongLong();
    const double signInRate = parser.value("signins-per-second").toDouble();
    const double registrationRate = parser.value("registrations-per-second").toDouble();
    const bool storm = signInRate > 0 || registrationRate > 0;
    const int windows = storm ? LoadClient::kPhases : 1;

    // The storm's connections are set up on a thread of their own: on the
    // games' thread each new connection's set-up would be counted in the
    // games' round trips, as if the server had taken that time.
    AccountStorm accountStorm(QUrl(parser.value("url")), parser.value("storm-accounts").toInt(), nullptr);
    QThread stormThread;
    stormThread.setObjectName(QStringLiteral("storm"));
    accountStorm.moveToThread(&stormThread);
    stormThread.start();
    auto stopStormThread = qScopeGuard([&] {
        QMetaObject::invokeMethod(&accountStorm, [&] { accountStorm.stop(); accountStorm.closeAll(); },
                                  Qt::BlockingQueuedConnection);
        stormThread.quit();
        stormThread.wait();
    });
    if (signInRate > 0) {
        QString error;
        if (!parser.isSet("accounts-settings") ||
            !AccountStorm::seedAccounts(parser.value("accounts-settings"), parser.value("storm-accounts").toInt(),
                                        &error)) {
            std::fprintf(stderr, "sign-ins need --accounts-settings with a reachable database %s\n",
                         qPrintable(error));
            return 2;
        }
    }

    QList<LoadClient*> clients;
    for (int i = 0; i < count; ++i) {
        clients << new LoadClient(i, QUrl(parser.value("url")), parser.value("mode"),
                                  parser.value("think-ms").toInt(), &app);
        // Spread the connections over the warm-up instead of one burst.
        QTimer::singleShot(i * warmupMs / std::max(1, 2 * count), clients.last(), &LoadClient::start);
    }

    ProcessSample samples[LoadClient::kPhases + 1];
    // The tool's own CPU: on a shared machine it competes with the server.
    ProcessSample toolAtStart;
    double windowSeconds[LoadClient::kPhases] = {};
    QElapsedTimer window;
    auto enterPhase = [&](int phase) {
        if (phase > 0) windowSeconds[phase - 1] = window.elapsed() / 1000.0;
        if (serverPid) samples[phase] = ProcessSample::of(serverPid);
        if (phase == 0) toolAtStart = ProcessSample::of(QCoreApplication::applicationPid());
        window.start();
        const bool measuring = phase < windows;
        for (LoadClient* c : clients) c->phase = measuring ? phase : -1;
        if (storm && phase == 1)
            QMetaObject::invokeMethod(&accountStorm, [&] { accountStorm.start(signInRate, registrationRate); });
        if (storm && phase == 2) QMetaObject::invokeMethod(&accountStorm, [&] { accountStorm.stop(); });
    };
    for (int phase = 0; phase < windows; ++phase)
        QTimer::singleShot(warmupMs + phase * durationMs, &app, [&, phase] { enterPhase(phase); });

    QTimer::singleShot(warmupMs + windows * durationMs, &app, [&] {
        enterPhase(windows);
        static const char* names[] = {"calm", "storm", "calm again"};
        int games = 0, errors = 0, registered = 0;
        std::vector<qint64> calm;
        for (LoadClient* c : clients) {
            games += c->gamesCompleted;
            errors += c->errors;
            registered += c->registered();
        }
        double total = 0;
        for (int w = 0; w < windows; ++w) total += windowSeconds[w];
        std::printf("clients %d (registered %d), %.1f s measured\n", count, registered, total);
        std::printf("games completed: %d (%.2f per second)\n", games, games / total);
        for (int w = 0; w < windows; ++w) {
            std::vector<qint64> all;
            for (LoadClient* c : clients) all.insert(all.end(), c->latenciesUs[w].begin(), c->latenciesUs[w].end());
            if (w != 1) calm.insert(calm.end(), all.begin(), all.end());
            const size_t timed = all.size();
            std::printf("%s%s: moves timed %zu (%.0f per second); round trip median %.2f ms, p99 %.2f ms, max %.2f ms",
                        storm ? "window " : "", storm ? names[w] : "moves", timed, timed / windowSeconds[w],
                        percentileMs(all, 0.5), percentileMs(all, 0.99), percentileMs(all, 1.0));
            if (serverPid) {
                const ProcessSample& a = samples[w];
                const ProcessSample& b = samples[w + 1];
                std::printf("; server CPU %.1f %% of one core, resident %lld MiB",
                            100.0 * b.cpuSecondsSince(a) / windowSeconds[w], b.rssKiB / 1024);
            }
            std::printf("\n");
        }
        if (storm) {
            // Its counts, read once its thread has stopped touching them.
            QMetaObject::invokeMethod(&accountStorm, [&] { accountStorm.stop(); }, Qt::BlockingQueuedConnection);
            std::vector<qint64> stormed;
            for (LoadClient* c : clients) stormed.insert(stormed.end(), c->latenciesUs[1].begin(), c->latenciesUs[1].end());
            const double calmP99 = percentileMs(calm, 0.99);
            std::printf("p99 calm (both calm windows) %.2f ms, storm %.2f ms: ratio %.2f\n", calmP99,
                        percentileMs(stormed, 0.99), calmP99 > 0 ? percentileMs(stormed, 0.99) / calmP99 : 0.0);
            for (auto [name, counts] : {std::pair{"sign-ins", &accountStorm.signIns},
                                        std::pair{"registrations", &accountStorm.registrations}})
                std::printf("%s: sent %d, succeeded %d, refused %d; reply median %.0f ms, p99 %.0f ms\n", name,
                            counts->sent, counts->succeeded, counts->refused, percentileMs(counts->replyUs, 0.5),
                            percentileMs(counts->replyUs, 0.99));
            std::printf("account requests unanswered at the end: %d\n", accountStorm.unanswered());
        }
        std::printf("errors received: %d\n", errors);
        std::printf("load tool CPU %.1f %% of one core over the run\n",
                    100.0 * ProcessSample::of(QCoreApplication::applicationPid()).cpuSecondsSince(toolAtStart) /
                        total);
        if (serverPid) {
            const ProcessSample& last = samples[windows];
            std::printf("server CPU %.1f %% of one core over the run; resident %lld MiB (peak %lld MiB)\n",
                        100.0 * last.cpuSecondsSince(samples[0]) / total, last.rssKiB / 1024, last.peakRssKiB / 1024);
        }
        std::fflush(stdout);
        app.quit();
    });
    return app.exec();
}
