/*
 * Turns the command line into the plain values the views start from. The caller supplies the
 * parser; the options are declared on it, the arguments are processed, and each value is read
 * back, with the declared default standing in for an option that was not given.
 */
#include "LaunchOptions.h"

#include <QCommandLineOption>
#include <QCoreApplication>
#include <QCommandLineParser>
#include <QRandomGenerator>

QString randomGuestName()
{
    // The bound is exclusive and the number is not padded: 7 gives "Joueur7".
    const int number = QRandomGenerator::global()->bounded(1000);
    return QStringLiteral("Joueur") + QString::number(number);
}

LaunchOptions parseLaunchOptions(QCommandLineParser &parser, const QStringList &arguments)
{
    parser.setApplicationDescription(QStringLiteral("Coinche Game Client"));
    parser.addHelpOption();
    parser.addVersionOption();

    // Becomes the default of --name, so it is used only when the player gave no name.
    const QString guestName = randomGuestName();

    // The descriptions are translated as the options are built; a translator installed later does
    // not change them.
    const QCommandLineOption nameOption({QStringLiteral("n"), QStringLiteral("name")},
                                        QCoreApplication::translate("LaunchOptions", "Nom du joueur"),
                                        QStringLiteral("playerName"), guestName);
    const QCommandLineOption emailOption({QStringLiteral("e"), QStringLiteral("email")},
                                         QCoreApplication::translate("LaunchOptions", "Email pour connexion automatique"),
                                         QStringLiteral("email"));
    const QCommandLineOption passwordOption({QStringLiteral("p"), QStringLiteral("password")},
                                            QCoreApplication::translate("LaunchOptions", "Mot de passe pour connexion automatique"),
                                            QStringLiteral("password"));
    const QCommandLineOption avatarOption({QStringLiteral("a"), QStringLiteral("avatar")},
                                          QCoreApplication::translate("LaunchOptions", "Avatar pour connexion automatique"),
                                          QStringLiteral("avatar"), QStringLiteral("avataaars1.svg"));
    const QCommandLineOption noAutoLoginOption(
        QStringLiteral("no-autologin"),
        QCoreApplication::translate("LaunchOptions", "Désactiver l'auto-login avec les credentials stockés"));
    parser.addOption(nameOption);
    parser.addOption(emailOption);
    parser.addOption(passwordOption);
    parser.addOption(avatarOption);
    parser.addOption(noAutoLoginOption);

    // Must follow the last addOption(): an option not yet declared would count as unknown and end
    // the process.
    parser.process(arguments);

    LaunchOptions options;
    options.playerName = parser.value(nameOption);
    // Empty when not given, as neither the email nor the password has a default.
    options.email = parser.value(emailOption);
    options.password = parser.value(passwordOption);
    options.avatar = parser.value(avatarOption);
    options.disableAutoLogin = parser.isSet(noAutoLoginOption);
    return options;
}
