// coinche-transport-compare: the server's own WebSocket layer against
// QWebSocketServer fed through handleConnection(), on the same raw RFC 6455
// edge cases and on the cost per message of busy and paced links.
#include "EchoServer.h"
#include "EdgeCases.h"
#include "EpollEventDispatcher.h"
#include "LoadRun.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QTextStream>

#include <sys/resource.h>

#include <algorithm>
#include <cstring>

namespace {

// Buffered, and shared by all the reports below, which flush it after each result so that progress
// shows during long runs.
QTextStream out(stdout);

// A game-sized message: what a seat receives for a card played.
const QByteArray kMessage =
    R"({"type":"cardPlayed","gameId":"g-81723","seat":2,"card":{"suit":"hearts","rank":"queen"},)"
    R"("trick":[{"seat":1,"card":{"suit":"hearts","rank":"seven"}}],"nextSeat":3,"remainingMs":14850})";

// The order matters: index 0 is ours and index 1 is Qt in every two-element array below, and the
// printed "ours / qt" ratios depend on it.
const Transport kBoth[] = {Transport::Ours, Transport::Qt};

// Every case as written (frames in the upgrade's write), then the cases
// with frames once more with the frames sent after the server's answer.
bool runCases(int handshakeTimeoutMs)
{
    const QList<EdgeCase> cases = edgeCases();
    struct Tally {
        int table = 0, all = 0;
        // Indexed by transport, as kBoth is. The totals above are counted once per case, not once
        // per transport, so that passed and all can be compared directly.
        int passed[2] = {0, 0}, tablePassed[2] = {0, 0};
    };
    Tally tallies[2];  // frames with the upgrade, frames after the answer
    out << "Edge cases (raw TCP, upgrade deadline " << handshakeTimeoutMs << " ms)\n";
    for (const bool afterAnswer : {false, true}) {
        // The bool serves as index: false is 0, the single write, and true is 1, the frames sent
        // after the answer.
        Tally& tally = tallies[afterAnswer];
        out << (afterAnswer ? "Frames sent once the upgrade is answered:\n" : "Bytes sent as one write:\n");
        for (const EdgeCase& c : cases) {
            // Without frames to hold back, the second pass would only repeat the first. Skipping
            // before the counters keeps such a case out of this pass's totals.
            if (afterAnswer && !hasFramesAfterUpgrade(c)) continue;
            ++tally.all;
            if (c.serverTable) ++tally.table;
            out << (c.serverTable ? "  [server] " : "  [rfc]    ") << c.name << "\n";
            for (int t = 0; t < 2; ++t) {
                const EdgeOutcome outcome = runEdgeCase(kBoth[t], c, handshakeTimeoutMs, afterAnswer);
                if (outcome.passed) {
                    ++tally.passed[t];
                    if (c.serverTable) ++tally.tablePassed[t];
                }
                out << "      " << nameOf(kBoth[t]).leftJustified(5) << (outcome.passed ? "pass" : "FAIL")
                    << (outcome.passed ? QString() : QStringLiteral("  ") + outcome.detail) << "\n";
                out.flush();
            }
        }
    }
    bool everyCase[2] = {true, true};
    for (int t = 0; t < 2; ++t) {
        out << nameOf(kBoth[t]) << ":";
        for (const bool afterAnswer : {false, true}) {
            const Tally& tally = tallies[afterAnswer];
            out << (afterAnswer ? "; frames after the answer " : " as one write ") << tally.tablePassed[t] << "/"
                << tally.table << " of the server's cases, " << tally.passed[t] << "/" << tally.all << " in all";
            // Both passes must be complete for a transport to keep its true: 30 of 30 in one and
            // 19 of 20 in the other makes it false.
            everyCase[t] = everyCase[t] && tally.passed[t] == tally.all;
        }
        out << "\n";
    }
    out.flush();
    // One transport with every case passed in both passes is enough for success, so a FAIL line of
    // the other does not by itself change the program's exit code.
    return everyCase[0] || everyCase[1];
}

// Takes a copy, so sorting leaves the caller's rounds in their order. {3, 1, 2} gives 2, {1, 2, 3,
// 10} gives 2.5 and an empty list 0.
double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n == 0 ? 0 : (n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2);
}

// Rounds alternate the transports, so that a machine busy with something
// else for a while weighs on both alike; the ratio is taken per round.
bool runLoads(const LoadPlan& plan, int rounds)
{
    out << (plan.paced ? "Paced" : "Busy") << " links: " << plan.links << " links, ";
    if (plan.paced) out << "one message per link every " << plan.intervalMs << " ms, ";
    out << plan.seconds << " s per run, " << plan.message.size() << "-byte text echoed\n";
    // One entry per completed round; per and net are indexed by transport first.
    std::vector<double> per[2], net[2], ratios, netRatios;
    for (int round = 0; round < rounds; ++round) {
        double us[2] = {0, 0}, netUs[2] = {0, 0};
        for (int t = 0; t < 2; ++t) {
            const LoadResult r = runLoad(kBoth[t], plan);
            if (!r.ok) {
                out << "  " << nameOf(kBoth[t]) << ": failed: " << r.error << "\n";
                out.flush();
                // A failed run ends the whole load without a median, since its round would have no
                // pair to compare.
                return false;
            }
            us[t] = r.usPerMessage();
            netUs[t] = r.netUsPerMessage();
            per[t].push_back(us[t]);
            net[t].push_back(netUs[t]);
            out << "  round " << round + 1 << " " << nameOf(kBoth[t]).leftJustified(5) << r.messages
                << " messages in " << QString::number(r.seconds, 'f', 1) << " s, server CPU "
                << QString::number(r.serverCpuUs / 1e6, 'f', 3) << " s (floor "
                << QString::number(r.floorUsPerSecond / 1e3, 'f', 2) << " ms/s), "
                << QString::number(us[t], 'f', 2) << " µs per message, "
                << QString::number(netUs[t], 'f', 2) << " above the floor\n";
            out.flush();
        }
        // The median of these ratios can differ from the ratio of the two medians printed beside
        // it. With ours at 10, 20, 30 and qt at 5, 25, 30, the ratios are 2, 0.8 and 1, so 1 is
        // printed although 20 / 25 is 0.8.
        ratios.push_back(us[0] / us[1]);
        netRatios.push_back(netUs[0] / netUs[1]);
    }
    out << "  median: ours " << QString::number(median(per[0]), 'f', 2) << " µs, qt "
        << QString::number(median(per[1]), 'f', 2) << " µs per message; ours / qt = "
        << QString::number(median(ratios), 'f', 2) << " (above the floor: "
        << QString::number(median(net[0]), 'f', 2) << " / " << QString::number(median(net[1]), 'f', 2)
        << " = " << QString::number(median(netRatios), 'f', 2) << ")\n";
    out.flush();
    return true;
}

// Each link holds a socket, and a paced run opens 1000 by default, which can come close to the
// soft limit. A process may raise that limit up to its hard one without privileges; if this fails,
// the run goes on with the old limit.
void raiseDescriptorLimit()
{
    rlimit limit{};
    if (getrlimit(RLIMIT_NOFILE, &limit) == 0 && limit.rlim_cur < limit.rlim_max) {
        limit.rlim_cur = limit.rlim_max;
        setrlimit(RLIMIT_NOFILE, &limit);
    }
}

} // namespace

int main(int argc, char* argv[])
{
    // The child started with --serve passes through here as well, so both ends of the links get
    // the higher limit.
    raiseDescriptorLimit();
    // Both sides on the game server's own event dispatcher (epoll).
    if (qEnvironmentVariableIsEmpty("QT_NO_GLIB")) qputenv("QT_NO_GLIB", "1");
    auto* dispatcher = new EpollEventDispatcher;
    // A dispatcher can only be installed before the application is constructed, and Qt then owns
    // it. An invalid one is deleted instead, which leaves Qt to create its default.
    if (dispatcher->isValid()) QCoreApplication::setEventDispatcher(dispatcher);
    else delete dispatcher;
    QCoreApplication app(argc, argv);

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Compares the server's WebSocket layer with QWebSocketServer (through handleConnection) on raw "
        "RFC 6455 edge cases and on the server CPU time per echoed message. Without a mode: all of it."));
    parser.addHelpOption();
    const QCommandLineOption cases(QStringLiteral("cases"), QStringLiteral("Only the edge cases."));
    const QCommandLineOption load(QStringLiteral("load"), QStringLiteral("Only one load: busy or paced."),
                                  QStringLiteral("kind"));
    const QCommandLineOption links(QStringLiteral("links"), QStringLiteral("Links (busy 20, paced 1000)."),
                                   QStringLiteral("n"));
    const QCommandLineOption seconds(QStringLiteral("seconds"), QStringLiteral("Measured seconds per run (10)."),
                                     QStringLiteral("s"), QStringLiteral("10"));
    const QCommandLineOption interval(QStringLiteral("interval-ms"),
                                      QStringLiteral("Paced: one message per link per interval (1000)."),
                                      QStringLiteral("ms"), QStringLiteral("1000"));
    const QCommandLineOption rounds(QStringLiteral("rounds"), QStringLiteral("Runs of each transport (5)."),
                                    QStringLiteral("n"), QStringLiteral("5"));
    const QCommandLineOption serve(QStringLiteral("serve"), QStringLiteral("Internal: the echo server's side."),
                                   QStringLiteral("transport"));
    parser.addOptions({cases, load, links, seconds, interval, rounds, serve});
    // Ends the program by itself on --help or an unknown option, so the code below sees only
    // options that parsed.
    parser.process(app);

    // Comes before the modes are looked at: the child must print nothing but its protocol on
    // standard output, where the parent expects the port line first.
    if (parser.isSet(serve)) {
        const auto transport = transportNamed(parser.value(serve));
        return transport ? serveEcho(*transport) : 2;
    }
    // The modes add up: --cases with --load busy runs the cases and then the busy load, while
    // neither of them means everything.
    const bool all = !parser.isSet(cases) && !parser.isSet(load);
    const QString kind = parser.value(load);
    if (parser.isSet(load) && kind != QLatin1String("busy") && kind != QLatin1String("paced")) {
        out << "--load takes busy or paced\n";
        return 2;
    }

    bool ok = true;
    // The call stands left of && so that it runs even after an earlier failure; swapped, a false
    // ok would skip it.
    if (all || parser.isSet(cases)) ok = runCases(300) && ok;
    for (const bool paced : {false, true}) {
        // With --cases alone, kind is empty and matches neither load, so both are skipped.
        if (!all && kind != QLatin1String(paced ? "paced" : "busy")) continue;
        LoadPlan plan;
        plan.paced = paced;
        // The default depends on the load, so it is chosen here and not given to the parser as for
        // the other numbers.
        plan.links = parser.isSet(links) ? parser.value(links).toInt() : (paced ? 1000 : 20);
        // toInt gives 0 for text that is no number, so the lower bound of 1 covers a mistyped
        // value as well as 0 or a negative one. The interval and the rounds are treated alike.
        plan.seconds = qMax(1, parser.value(seconds).toInt());
        plan.intervalMs = qMax(1, parser.value(interval).toInt());
        plan.message = kMessage;
        ok = runLoads(plan, qMax(1, parser.value(rounds).toInt())) && ok;
    }
    // 1 means that a step ran and failed; a wrong option value returned 2 earlier.
    return ok ? 0 : 1;
}
