#include "AssetCatalogue.h"

namespace AssetCatalogue {

namespace {
const QString root = QStringLiteral(":/resources/");

QStringList prefixed(const QString &folder, const QStringList &names)
{
    QStringList paths;
    for (const QString &name : names)
        paths << root + folder + name;
    return paths;
}
}

QStringList cardFaces()
{
    const QStringList suits{"coeur", "trefle", "carreau", "pique"};
    const QStringList ranks{"7", "8", "9", "10", "valet", "dame", "roi", "as"};
    QStringList paths;
    for (const QString &suit : suits)
        for (const QString &rank : ranks)
            paths << root + "cards/cards2/" + suit + '_' + rank + ".svg";
    return paths;
}

QString cardBack() { return root + "cards/cards2/back.svg"; }

QStringList avatars()
{
    QStringList paths;
    for (int n = 1; n <= 30; ++n)
        paths << root + QStringLiteral("avatar/avataaars%1.svg").arg(n);
    return paths;
}

QStringList icons()
{
    const QStringList names{
        "artist-palette", "back-square", "banner-design", "bolt", "bot",
        "bust-in-silhouette", "check", "clover", "confetti", "cross-small", "crown",
        "diamond", "drag-handle-vertical-1", "emoji-happy", "exit", "eye", "eye-slash",
        "fire", "friend", "heart", "home-fireplace", "increase-stats", "left-arrow-next",
        "left-arrowMainMenu", "lock", "loudly-crying-face", "pencil", "play-alt",
        "private", "question", "right-arrow-next", "right-arrowMainMenu", "robot",
        "saturn", "setting", "shield", "shield2", "spade", "speaker-high-volume",
        "star", "star-black", "stats", "support", "switchoff", "switchon", "target",
        "trophy", "video-game", "world-wide-signal"};
    QStringList files;
    for (const QString &name : names)
        files << name + ".svg";
    return prefixed("icons/", files);
}

QStringList animations()
{
    return prefixed("animations/",
                    {"Winking_Emoji.gif", "sunglass_emoji.gif", "Star_Strike_Emoji.gif",
                     "Raised_Eyebrow_Emoji.gif", "Crying_emoji.gif", "Rocket.gif",
                     "UFO_404.gif"});
}

QStringList pictures()
{
    return prefixed("", {"cielEtoile.jpg", "galaxie_feutre_small.png", "galaxie_feutre.png",
                         "Tapis poker3.jpg"});
}

QString font() { return root + "fonts/Orbitron.ttf"; }

QStringList sounds()
{
    return prefixed("sons/",
                    {"menu-music.mp3", "game-music.mp3", "menu-click.wav", "woosh.wav",
                     "card-play.mp3", "trick-won.mp3", "card-deal.wav", "rocket.wav",
                     "explosion.flac", "explosion-echo.wav", "clock.wav", "magic-sparkle.wav",
                     "ufo-flying.wav"});
}

QString credits() { return root + "credits.json"; }

QStringList all()
{
    return cardFaces() + QStringList{cardBack()} + avatars() + icons() + animations()
        + pictures() + QStringList{font()} + sounds() + QStringList{credits()};
}

}
