/*
 * Turns the build's list of asset paths into full resource paths and hands them out by family.
 * Families are cut from that list by folder prefix or file ending, so they keep the build's order,
 * while a few single files are named outright. A separate walk of the source folder gives a second
 * list, independent of the build's, to compare with.
 */
#include "AssetCatalogue.h"

#include <QDir>
#include <QDirIterator>

namespace AssetCatalogue {

namespace {
const QString root = QStringLiteral(":/resources/");

// Paths relative to the assets folder, as resources/CMakeLists.txt lists them.
const QStringList &listed()
{
    // The included text is the initialiser itself; the list is built on the first call and shared
    // afterwards.
    static const QStringList files{
#include "AssetList.inc"
    };
    return files;
}

// leftOut is matched against whole relative paths, so a bare file name there would exclude nothing
// inside a folder.
QStringList inFolder(const QString &folder, const QStringList &leftOut = {})
{
    QStringList paths;
    for (const QString &file : listed()) {
        if (file.startsWith(folder) && !leftOut.contains(file))
            paths << root + file;
    }
    return paths;
}
} // namespace

QStringList cardFaces()
{
    return inFolder(QStringLiteral("cards/cards2/"), {QStringLiteral("cards/cards2/back.svg")});
}

QString cardBack() { return root + "cards/cards2/back.svg"; }

QStringList avatars() { return inFolder(QStringLiteral("avatar/")); }

QStringList icons() { return inFolder(QStringLiteral("icons/")); }

QStringList animations()
{
    return inFolder(QStringLiteral("animations/"), {QStringLiteral("animations/saucer.svg")});
}

QString saucer() { return root + "animations/saucer.svg"; }

QStringList pictures()
{
    QStringList paths;
    for (const QString &file : listed()) {
        // No slash means the file lies directly in the assets folder.
        if (!file.contains('/') && (file.endsWith(".jpg") || file.endsWith(".png")))
            paths << root + file;
    }
    return paths;
}

QString font() { return root + "fonts/Orbitron.ttf"; }

QStringList sounds() { return inFolder(QStringLiteral("sons/")); }

QString credits() { return root + "credits.json"; }

QStringList all()
{
    QStringList paths;
    for (const QString &file : listed())
        paths << root + file;
    return paths;
}

QStringList filesInSourceFolder()
{
    const QDir folder(QStringLiteral(ASSET_SOURCE_DIR));
    QStringList files;
    QDirIterator it(folder.path(), QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString file = folder.relativeFilePath(it.next());
        // The path is relative, so only the top folder's CMakeLists.txt is dropped.
        if (file != QLatin1String("CMakeLists.txt"))
            files << file;
    }
    return files;
}

}
