/*
 * Turns the command line into a SoakOptions, or into an empty result when a value is unusable. The
 * values start from the struct's defaults, and readNumber overwrites those whose option was given,
 * after a range check. The checks of warm-up against duration and of the server executable come
 * last, so they judge defaults and given values alike. Errors are printed here, which leaves the
 * caller only the empty result to handle.
 */
#include "SoakOptions.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace {

// An absent option leaves value untouched and still counts as success, so the default survives.
// The range is checked on the double, before the conversion, which drops decimals for a
// whole-number target: "--clients 2.7" gives 2.
template <typename T>
bool readNumber(const QCommandLineParser& parser, const QString& name, T& value, double low, double high)
{
    if (!parser.isSet(name)) return true;
    bool ok = false;
    const double number = parser.value(name).toDouble(&ok);
    if (!ok || number < low || number > high) {
        qCritical("--%s: a number from %g to %g is expected", qPrintable(name), low, high);
        return false;
    }
    value = T(number);
    return true;
}

} // namespace

std::optional<SoakOptions> parseSoakOptions(const QStringList& arguments)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(
        "Runs coinche-server with hundreds of bot-playing clients whose links are cut, who fall silent "
        "and forfeit, then checks that every game ended, that statistics were counted once per "
        "finished game, that no client saw an illegal state and that the server's memory stayed flat.");
    parser.addHelpOption();
    parser.addOptions({
        {"server", "coinche-server to run (default: the one built beside this tool).", "path"},
        {"work", "Folder for the database, settings and logs (default: a temporary one).", "dir"},
        {"clients", "Clients (default 240).", "count"},
        {"accounts", "Share of clients with an account (default 0.5).", "share"},
        {"training", "Share of clients playing training games (default 0.2).", "share"},
        {"belote", "Share of clients playing belote (default 0.3).", "share"},
        {"duration", "Seconds of chaos and new games (default 600).", "seconds"},
        {"drain", "Longest wait for the games under way to end afterwards (default 300).", "seconds"},
        {"warmup", "Seconds before memory is judged (default 120).", "seconds"},
        {"pace", "The server's pause factor (default 0.1).", "factor"},
        {"target-score", "Score that ends a game (default 300).", "points"},
        {"cuts", "Link cuts per client and minute (default 0.3).", "rate"},
        {"silences", "Silences per seated client and minute (default 0.25).", "rate"},
        {"forfeits", "Forfeits per seated client and minute (default 0.02).", "rate"},
        {"turn-timeout", "The server's turn time-out in seconds (default 2).", "seconds"},
        {"seed", "Seed of the chaos and of the server's deals (default 1).", "seed"},
    });
    // process() ends the program by itself on --help or an unknown option, so the code below sees
    // only options declared above.
    parser.process(arguments);

    SoakOptions options;
    // The default path starts from the tool's own folder, so it does not depend on the current
    // directory.
    options.serverPath = parser.isSet("server")
        ? parser.value("server")
        : QDir(QCoreApplication::applicationDirPath()).filePath("../../server/gameserver/coinche-server");
    options.workDir = parser.value("work");
    // The option is in seconds, the field in milliseconds. The default 2000 becomes 2.0 here and,
    // with no option given, turns back into 2000 after the chain.
    double turnTimeoutSeconds = options.chaos.turnTimeoutMs / 1000.0;
    // The chain stops at the first bad value, so one message is printed per run.
    if (!readNumber(parser, "clients", options.clients, 1, 5000) ||
        !readNumber(parser, "accounts", options.accountShare, 0, 1) ||
        !readNumber(parser, "training", options.trainingShare, 0, 1) ||
        !readNumber(parser, "belote", options.beloteShare, 0, 1) ||
        !readNumber(parser, "duration", options.durationSeconds, 10, 7 * 24 * 3600) ||
        !readNumber(parser, "drain", options.drainSeconds, 10, 24 * 3600) ||
        !readNumber(parser, "warmup", options.warmupSeconds, 0, 24 * 3600) ||
        !readNumber(parser, "pace", options.pace, 0, 10) ||
        !readNumber(parser, "target-score", options.targetScore, 1, 100000) ||
        !readNumber(parser, "cuts", options.chaos.cutsPerMinute, 0, 60) ||
        !readNumber(parser, "silences", options.chaos.silencesPerMinute, 0, 60) ||
        !readNumber(parser, "forfeits", options.chaos.forfeitsPerMinute, 0, 60) ||
        !readNumber(parser, "turn-timeout", turnTimeoutSeconds, 1, 3600) ||
        !readNumber(parser, "seed", options.seed, 1, 4294967295.0))
        return std::nullopt;
    options.chaos.turnTimeoutMs = int(turnTimeoutSeconds * 1000);
    // Either value may be a default: "--duration 100" alone is refused, because the warm-up is
    // still 120.
    if (options.warmupSeconds >= options.durationSeconds) {
        qCritical("--warmup must be shorter than --duration");
        return std::nullopt;
    }
    if (!QFileInfo(options.serverPath).isExecutable()) {
        qCritical("no coinche-server at %s (--server)", qPrintable(options.serverPath));
        return std::nullopt;
    }
    return options;
}
