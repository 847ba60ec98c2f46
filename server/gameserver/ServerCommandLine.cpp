/*
 * Builds the ServerConfig from the command line and the settings. Each value starts from the
 * default in ServerConfig and is replaced only when its option is given. The numbers are checked
 * first, then the seed and the proxies; accounts, cluster and bots come from the settings, either
 * the named file or the system's. The first error is printed to stderr and ends the parse with
 * nothing returned, so a partly filled configuration never reaches the caller.
 */
#include "ServerCommandLine.h"

#include <QCommandLineParser>
#include <QFileInfo>
#include <QSettings>

#include <cstdio>

namespace {

// Returns false so that a check can print its message and fail in one statement.
bool fail(const QString& text)
{
    std::fprintf(stderr, "%s\n", qPrintable(text));
    return false;
}

// An absent option is a success that leaves `out` as it was, so the caller must put the default
// there beforehand. Both bounds are accepted values.
bool readNumber(const QCommandLineParser& parser, const QString& name, double min, double max, double& out)
{
    if (!parser.isSet(name)) return true;
    bool ok = false;
    const double value = parser.value(name).toDouble(&ok);
    if (!ok || value < min || value > max)
        return fail(QStringLiteral("--%1 : valeur entre %2 et %3 attendue").arg(name).arg(min).arg(max));
    out = value;
    return true;
}

// The bots from the settings file ([bots] play, bidding), then from the
// command line, which wins.
bool readBots(const QCommandLineParser& parser, QSettings& settings, coinche::BotChoice& bots)
{
    // The built-in choice is the fallback as a name, so all three sources go through the same
    // lookup below.
    const QString play = parser.isSet("bot-play") ? parser.value("bot-play")
                                                  : settings.value("bots/play", coinche::nameOf(bots.play)).toString();
    const QString bidding = parser.isSet("bot-bidding")
                                ? parser.value("bot-bidding")
                                : settings.value("bots/bidding", coinche::nameOf(bots.bidding)).toString();
    // Both names are resolved before either is stored: a bad bidding name leaves `bots` untouched.
    const auto playChoice = coinche::cardPlayNamed(play.toStdString());
    if (!playChoice) return fail(QStringLiteral("jeu des bots : rule, search ou dd attendu"));
    const auto biddingChoice = coinche::biddingNamed(bidding.toStdString());
    if (!biddingChoice) return fail(QStringLiteral("annonces des bots : rule ou simulation attendu"));
    bots.play = *playChoice;
    bots.bidding = *biddingChoice;
    return true;
}

} // namespace

std::optional<ServerConfig> parseServerCommandLine(const QStringList& arguments)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Serveur de jeu de coinche et de belote (WebSocket, JSON)."));
    parser.addHelpOption();
    parser.addVersionOption();
    // isSet ignores the defaults declared here. An absent "port" therefore keeps the value from
    // ServerConfig, since readNumber asks isSet first, while "host" is read directly and does take
    // its default from this table.
    parser.addOptions({
        {"host", "Adresse d'écoute (défaut 127.0.0.1).", "address", "127.0.0.1"},
        {"port", "Port d'écoute (défaut 1234, 0 = choisi par le système).", "port", "1234"},
        {"pace", "Facteur des pauses laissées aux animations du client (1 = normal, 0 = aucune).", "factor"},
        {"turn-timeout",
         "Secondes avant qu'un bot ne joue pour un joueur inactif (défaut 16 pour une carte, 21 pour une annonce : "
         "le temps affiché au joueur et une seconde ; donné, vaut pour les deux).",
         "seconds"},
        {"bid-timeout", "Secondes avant qu'un bot n'annonce pour un joueur inactif (défaut : voir --turn-timeout).",
         "seconds"},
        {"queue-wait", "Secondes d'attente d'une table avant le compte à rebours (défaut 20).", "seconds"},
        {"queue-countdown", "Secondes du compte à rebours avant les bots (défaut 10).", "seconds"},
        {"seed", "Graine des donnes (défaut : tirée au hasard).", "seed"},
        {"max-per-address", "Connexions simultanées par adresse réseau (défaut 32, 0 = sans limite).", "count"},
        {"max-frame-rate", "Messages lus par seconde et par connexion, après une rafale (défaut 100, 0 = sans limite).",
         "count"},
        {"target-score", "Score qui termine la partie (défaut : 1000 en coinche, 500 en belote).", "points"},
        {"bot-play", "Jeu de la carte des bots : rule, search ou dd (défaut dd).", "name"},
        {"bot-bidding", "Annonces des bots : rule ou simulation (défaut simulation).", "name"},
        {"review-retention-days",
         "Jours pendant lesquels une partie finie reste consultable par ses joueurs (défaut 90, 0 = aucune gardée).",
         "days"},
        {"coach-worlds",
         "Mondes tirés par carte pour l'estimation du coach après chaque partie (défaut 16, 0 = pas d'analyse).",
         "count"},
        {"trusted-proxy",
         "Répartiteur de charge dont l'en-tête PROXY (version 2) donne l'adresse du client : adresse ou "
         "sous-réseau (répétable). Ses connexions doivent commencer par cet en-tête.",
         "address"},
        {"settings", "Fichier de réglages INI (base de comptes, courrier ; défaut : réglages du système).", "file"},
    });
    // parse, unlike process, reports an error instead of exiting, which lets this function return
    // nothing and leaves the exit to the caller.
    if (!parser.parse(arguments)) {
        fail(parser.errorText());
        return std::nullopt;
    }
    // showHelp and showVersion end the process themselves, so nothing below runs after either.
    if (parser.isSet("help")) parser.showHelp(0);
    if (parser.isSet("version")) parser.showVersion();

    ServerConfig config;
    // Takes a literal IP address only; a host name is not resolved and is refused.
    if (!config.host.setAddress(parser.value("host"))) {
        fail(QStringLiteral("--host : adresse IP invalide"));
        return std::nullopt;
    }
    // Preloaded with the defaults, in the units of the options: the millisecond timeouts become
    // seconds here and are multiplied back below. A target of 0 stands for the mode's own score
    // and cannot be typed, as the option starts at 1.
    double port = config.port, pace = 1, turn = config.turnTimeoutMs / 1000.0, bid = config.bidTimeoutMs / 1000.0,
           wait = config.queueWaitMs / 1000.0, countdown = config.queueCountdownSeconds, target = 0,
           perAddress = config.maxConnectionsPerAddress, frameRate = config.framesPerSecond;
    // The chain stops at the first bad option, so one message is printed even when several are
    // wrong.
    if (!readNumber(parser, "port", 0, 65535, port) || !readNumber(parser, "pace", 0, 10, pace) ||
        !readNumber(parser, "turn-timeout", 1, 3600, turn) || !readNumber(parser, "bid-timeout", 1, 3600, bid) ||
        !readNumber(parser, "queue-wait", 0, 3600, wait) ||
        !readNumber(parser, "queue-countdown", 0, 60, countdown) ||
        !readNumber(parser, "target-score", 1, 100000, target) ||
        !readNumber(parser, "max-per-address", 0, 1000000, perAddress) ||
        !readNumber(parser, "max-frame-rate", 0, 1000000, frameRate))
        return std::nullopt;
    // The casts drop fractions. Timeouts are multiplied first, so 1.5 s becomes 1500 ms, but a
    // queue countdown of 2.5 becomes 2 s.
    config.port = quint16(port);
    config.pacing = config.pacing.scaled(pace);
    config.turnTimeoutMs = int(turn * 1000);
    // A lone --turn-timeout also sets the bidding time: 30 gives 30000 ms for both. With
    // --bid-timeout alone, the card time keeps its default; with neither, each keeps its own.
    config.bidTimeoutMs = parser.isSet("bid-timeout") || !parser.isSet("turn-timeout") ? int(bid * 1000)
                                                                                      : config.turnTimeoutMs;
    config.queueWaitMs = int(wait * 1000);
    config.queueCountdownSeconds = int(countdown);
    config.targetScore = int(target);
    config.maxConnectionsPerAddress = int(perAddress);
    config.framesPerSecond = int(frameRate);
    if (parser.isSet("seed")) {
        bool ok = false;
        // Read as an integer, not through readNumber: a double holds whole numbers exactly only up
        // to 2^53, and a seed may use all 64 bits.
        config.seed = parser.value("seed").toULongLong(&ok);
        if (!ok) {
            fail(QStringLiteral("--seed : entier positif attendu"));
            return std::nullopt;
        }
    }
    for (const QString& proxy : parser.values("trusted-proxy")) {
        auto subnet = QHostAddress::parseSubnet(proxy);
        if (subnet.first.isNull()) {
            // What does not parse as a subnet gets a second try as a single address, stored with a
            // full-length prefix (32 bits for IPv4, 128 for IPv6) that matches this address alone.
            QHostAddress single;
            if (single.setAddress(proxy))
                subnet = {single, single.protocol() == QAbstractSocket::IPv6Protocol ? 128 : 32};
        }
        if (subnet.first.isNull()) {
            fail(QStringLiteral("--trusted-proxy : adresse ou sous-réseau invalide"));
            return std::nullopt;
        }
        config.trustedProxies.append(subnet);
    }
    if (parser.isSet("settings")) {
        const QString file = parser.value("settings");
        // Checked by hand because QSettings accepts a missing file and would simply look empty,
        // starting the server on defaults the operator did not ask for.
        if (!QFileInfo(file).isFile() || !QFileInfo(file).isReadable()) {
            fail(QStringLiteral("--settings : fichier illisible"));
            return std::nullopt;
        }
        QSettings settings(file, QSettings::IniFormat);
        config.accounts = AccountsConfig::fromSettings(settings);
        config.cluster = ClusterSettings::fromSettings(settings);
        if (!readBots(parser, settings, config.bots)) return std::nullopt;
    } else {
        // Without a file, QSettings finds its storage from the organization and application names,
        // which must be set on QCoreApplication before this call.
        QSettings settings;
        config.accounts = AccountsConfig::fromSettings(settings);
        config.cluster = ClusterSettings::fromSettings(settings);
        if (!readBots(parser, settings, config.bots)) return std::nullopt;
    }
    if (parser.isSet("review-retention-days")) {
        double days = 0;
        if (!readNumber(parser, "review-retention-days", 0, 36500, days)) return std::nullopt;
        config.accounts->policy.reviewRetentionDays = int(days);
    }
    double worlds = config.coachWorlds;
    if (!readNumber(parser, "coach-worlds", 0, 1000, worlds)) return std::nullopt;
    config.coachWorlds = int(worlds);
    return config;
}
