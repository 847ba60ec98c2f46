// coinche-loadtest: N simulated players on loopback, each playing training
// games back to back as fast as the server allows (or paced). Prints games
// completed per second, the move round trip (median, 99th percentile) and,
// given the server's process id, its CPU use and resident memory over the
// run.
//
// With an account storm (sign-ins and registrations per second), the run
// measures a calm window and a storm window of the same length, then waits
// until the storm's account requests are all answered (its backlog, shown
// apart), as many cycles as asked, and prints the round trip of each kind of
// window, so that the effect of the account work on the games is read from
// one run. Several short cycles spread the machine's own drift over both.
//
// A paced run against the rule bots (other bots cost far more per move than
// the server's own work), the server given no animation pauses and no cap on
// connections per address:
//   coinche-server --port 23430 --pace 0 --max-per-address 0
//       --bot-play rule --bot-bidding rule --settings server.ini &
//   coinche-loadtest --url ws://127.0.0.1:23430 --clients 1000 --think-ms 500
//       --warmup 10 --duration 30 --server-pid $!
// (each command on one line; past a few thousand clients add --threads 3 and
// keep the server and the tool on cores of their own with taskset)
// With --account-share F, that share of the players signs in to accounts
// seeded for the run (so their games are archived for reviews, as an account
// holder's are) and the storm, if any, uses the accounts after theirs.
// with, for the storm, --duration 10 --cycles 3 --signins-per-second 20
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
#include <functional>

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
        {"cycles", "With a storm: calm, storm and backlog windows, this many times.", "n", "1"},
        {"backlog-limit", "With a storm: seconds at most to wait for its backlog after each storm window.", "s",
         "300"},
        {"qt-dispatcher", "The clients on Qt's own event dispatcher instead of epoll."},
        {"threads", "Threads the clients are spread over (each its own event loop).", "n", "1"},
        {"account-share", "Share of the players signed in to an account (needs --accounts-settings).", "f", "0"},
    });
    parser.process(app);
    const int count = parser.value("clients").toInt();
    const int warmupMs = int(parser.value("warmup").toDouble() * 1000);
    const int durationMs = int(parser.value("duration").toDouble() * 1000);
    const qint64 serverPid = parser.value("server-pid").toLongLong();
    const double signInRate = parser.value("signins-per-second").toDouble();
    const double registrationRate = parser.value("registrations-per-second").toDouble();
    const bool storm = signInRate > 0 || registrationRate > 0;
    const int cycles = storm ? std::max(1, parser.value("cycles").toInt()) : 1;
    const int backlogLimitMs = int(parser.value("backlog-limit").toDouble() * 1000);
    const int accountPlayers = std::clamp(int(parser.value("account-share").toDouble() * count + 0.5), 0, count);
    const int stormAccounts = parser.value("storm-accounts").toInt();

    // The storm's connections are set up on a thread of their own: on the
    // games' thread each new connection's set-up would be counted in the
    // games' round trips, as if the server had taken that time.
    AccountStorm accountStorm(QUrl(parser.value("url")), stormAccounts, accountPlayers, nullptr);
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
    if (signInRate > 0 || accountPlayers > 0) {
        QString error;
        if (!parser.isSet("accounts-settings") ||
            !AccountStorm::seedAccounts(parser.value("accounts-settings"),
                                        accountPlayers + (signInRate > 0 ? stormAccounts : 0), &error)) {
            std::fprintf(stderr, "sign-ins need --accounts-settings with a reachable database %s\n",
                         qPrintable(error));
            return 2;
        }
    }

    // Past a few thousand clients one thread of the tool is slower than the
    // server it measures: its own queue would be read as the server's round
    // trip. Clients are then dealt over threads of their own.
    const int threadCount = std::max(1, parser.value("threads").toInt());
    QList<QThread*> clientThreads;
    QList<QObject*> threadAnchors;  // one object living on each client thread
    for (int t = 1; t < threadCount; ++t) {
        auto* thread = new QThread;
        thread->setObjectName(QStringLiteral("clients%1").arg(t));
        if (!qtDispatcher) thread->setEventDispatcher(new EpollEventDispatcher);
        auto* anchor = new QObject;
        anchor->moveToThread(thread);
        thread->start();
        clientThreads << thread;
        threadAnchors << anchor;
    }
    // Every client's thread done with what it was handling: after it, the
    // phase set before is the one every client sees, and what they recorded
    // can be read.
    auto settleClientThreads = [&] {
        for (QObject* anchor : std::as_const(threadAnchors))
            QMetaObject::invokeMethod(anchor, [] {}, Qt::BlockingQueuedConnection);
    };

    QList<LoadClient*> clients;
    for (int i = 0; i < count; ++i) {
        const int t = i % threadCount;
        clients << new LoadClient(i, QUrl(parser.value("url")), parser.value("mode"),
                                  parser.value("think-ms").toInt(), i < accountPlayers ? i : -1,
                                  t == 0 ? &app : nullptr);
        if (t > 0) clients.last()->moveToThread(clientThreads[t - 1]);
        // Spread the connections over the warm-up instead of one burst.
        QTimer::singleShot(i * warmupMs / std::max(1, 2 * count), clients.last(), &LoadClient::start);
    }

    // Windows of the run. With a storm, each cycle is a calm window, a storm
    // window, then the storm's backlog: the account requests still waiting
    // for their hash are answered before the next calm window starts, so
    // that no calm window carries hashing left over from a storm. The
    // backlog's moves are shown apart and kept out of the ratio.
    enum Window { Calm, Storm, Backlog };
    double windowSeconds[LoadClient::kPhases] = {};
    double serverCpuSeconds[LoadClient::kPhases] = {};
    long long serverRssKiB[LoadClient::kPhases] = {};
    double backlogMaxSeconds = 0;
    int current = -1;
    ProcessSample serverAtStart, serverAtWindow, toolAtStart;
    QElapsedTimer window, run;
    auto enterWindow = [&](int next) {
        if (current >= 0) {
            windowSeconds[current] += window.elapsed() / 1000.0;
            if (serverPid) {
                const ProcessSample now = ProcessSample::of(serverPid);
                serverCpuSeconds[current] += now.cpuSecondsSince(serverAtWindow);
                serverRssKiB[current] = now.rssKiB;
            }
        }
        if (serverPid) serverAtWindow = ProcessSample::of(serverPid);
        window.start();
        current = next;
        for (LoadClient* c : clients) c->phase = next;
    };
    auto stormUnanswered = [&] {
        int n = 0;
        QMetaObject::invokeMethod(&accountStorm, [&] { n = accountStorm.unanswered(); },
                                  Qt::BlockingQueuedConnection);
        return n;
    };

    auto finish = [&] {
        enterWindow(-1);
        settleClientThreads();
        const double runSeconds = run.elapsed() / 1000.0;
        static const char* names[] = {"calm", "storm", "storm's backlog"};
        int games = 0, errors = 0, registered = 0;
        for (LoadClient* c : clients) {
            games += c->gamesCompleted;
            errors += c->errors;
            registered += c->registered();
        }
        const int windows = storm ? LoadClient::kPhases : 1;
        double total = 0;
        for (int w = 0; w < windows; ++w) total += windowSeconds[w];
        std::printf("clients %d (registered %d, %d signed in to an account), %.1f s measured", count, registered,
                    accountPlayers, total);
        if (storm) std::printf(" in %d cycles", cycles);
        std::printf("\ngames completed: %d (%.2f per second)\n", games, games / total);
        std::vector<qint64> p99Of[LoadClient::kPhases];
        for (int w = 0; w < windows; ++w) {
            std::vector<qint64>& all = p99Of[w];
            for (LoadClient* c : clients) all.insert(all.end(), c->latenciesUs[w].begin(), c->latenciesUs[w].end());
            const size_t timed = all.size();
            std::printf("%s%s: %.0f s, moves timed %zu (%.0f per second); round trip median %.2f ms, p99 %.2f ms, "
                        "max %.2f ms",
                        storm ? "window " : "", storm ? names[w] : "moves", windowSeconds[w], timed,
                        timed / std::max(windowSeconds[w], 0.001), percentileMs(all, 0.5), percentileMs(all, 0.99),
                        percentileMs(all, 1.0));
            if (serverPid && windowSeconds[w] > 0)
                std::printf("; server CPU %.1f %% of one core, resident %lld MiB",
                            100.0 * serverCpuSeconds[w] / windowSeconds[w], serverRssKiB[w] / 1024);
            std::printf("\n");
        }
        if (storm) {
            // Its counts, read once its thread has stopped touching them.
            QMetaObject::invokeMethod(&accountStorm, [&] { accountStorm.stop(); }, Qt::BlockingQueuedConnection);
            const double calmP99 = percentileMs(p99Of[Calm], 0.99);
            const double stormP99 = percentileMs(p99Of[Storm], 0.99);
            std::printf("p99 calm %.2f ms, storm %.2f ms: ratio %.2f\n", calmP99, stormP99,
                        calmP99 > 0 ? stormP99 / calmP99 : 0.0);
            std::printf("storm's backlog answered in at most %.1f s after a storm window\n", backlogMaxSeconds);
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
                        runSeconds);
        if (serverPid) {
            const ProcessSample last = ProcessSample::of(serverPid);
            std::printf("server CPU %.1f %% of one core over the run; resident %lld MiB (peak %lld MiB)\n",
                        100.0 * last.cpuSecondsSince(serverAtStart) / runSeconds, last.rssKiB / 1024,
                        last.peakRssKiB / 1024);
        }
        std::fflush(stdout);
        // Each thread's clients go on their own thread, then the thread.
        for (int t = 0; t < clientThreads.size(); ++t) {
            QMetaObject::invokeMethod(
                threadAnchors[t],
                [&, t] {
                    for (int i = t + 1; i < clients.size(); i += threadCount) delete clients[i];
                    delete threadAnchors[t];
                },
                Qt::BlockingQueuedConnection);
            clientThreads[t]->quit();
            clientThreads[t]->wait();
            delete clientThreads[t];
        }
        app.quit();
    };

    QTimer backlogPoll;
    backlogPoll.setInterval(100);
    QElapsedTimer backlog;
    int cycle = 0;
    std::function<void()> runCycle;
    QObject::connect(&backlogPoll, &QTimer::timeout, &app, [&] {
        if (stormUnanswered() > 0 && backlog.elapsed() < backlogLimitMs) return;
        backlogPoll.stop();
        backlogMaxSeconds = std::max(backlogMaxSeconds, backlog.elapsed() / 1000.0);
        ++cycle;
        runCycle();
    });
    runCycle = [&] {
        if (cycle == cycles) return finish();
        enterWindow(Calm);
        QTimer::singleShot(durationMs, &app, [&] {
            if (!storm) return finish();
            enterWindow(Storm);
            QMetaObject::invokeMethod(&accountStorm, [&] { accountStorm.start(signInRate, registrationRate); });
            QTimer::singleShot(durationMs, &app, [&] {
                QMetaObject::invokeMethod(&accountStorm, [&] { accountStorm.stop(); }, Qt::BlockingQueuedConnection);
                enterWindow(Backlog);
                backlog.start();
                backlogPoll.start();
            });
        });
    };
    QTimer::singleShot(warmupMs, &app, [&] {
        toolAtStart = ProcessSample::of(QCoreApplication::applicationPid());
        if (serverPid) serverAtStart = ProcessSample::of(serverPid);
        run.start();
        runCycle();
    });
    return app.exec();
}
