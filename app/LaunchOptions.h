#pragma once

#include <QString>
#include <QStringList>

class QCommandLineParser;

// Values of the command line that the views read as context values.
struct LaunchOptions
{
    QString playerName;       // --name, or a random guest name
    QString email;            // --email
    QString password;         // --password
    QString avatar;           // --avatar
    bool disableAutoLogin = false;  // --no-autologin
};

// "Joueur" followed by a number from 0 to 999 drawn from the process-wide
// random generator.
QString randomGuestName();

// Declares the options on `parser` (description and help option first, then
// the guest name is drawn, then the options), processes `arguments` and
// returns the values. Unknown options, --help and --version end the process,
// as the parser does by default.
LaunchOptions parseLaunchOptions(QCommandLineParser &parser, const QStringList &arguments);
