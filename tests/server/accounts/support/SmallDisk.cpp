/*
 * Mounts a size-limited tmpfs on a new temporary folder and fills it with one hidden file, so that
 * other writes there run out of space. The constructor records how far it got in path_ and
 * mounted_, and the destructor undoes just those steps. folderContents takes a snapshot to compare
 * before and after.
 */
#include "SmallDisk.h"

#include <QDir>
#include <QFile>

#include <sys/mount.h>
#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace {

QString fillerOf(const QString& disk) { return QDir(disk).filePath(QStringLiteral(".filler")); }

} // namespace

SmallDisk::SmallDisk(qint64 bytes)
{
    QByteArray pattern = QFile::encodeName(QDir::temp().filePath(QStringLiteral("coinche-disk-XXXXXX")));
    // mkdtemp writes the chosen name over the X's in the buffer, so pattern holds the real folder
    // from here on.
    if (!::mkdtemp(pattern.data())) {
        reason_ = QStringLiteral("no folder to mount on: ") + QString::fromLocal8Bit(std::strerror(errno));
        return;
    }
    // Set before mounting: if the mount is refused, the destructor still has the folder to remove.
    path_ = QFile::decodeName(pattern);
    const QByteArray options = "size=" + QByteArray::number(bytes) + ",mode=0700";
    if (::mount("tmpfs", pattern.constData(), "tmpfs", MS_NOSUID | MS_NODEV | MS_NOEXEC, options.constData()) != 0) {
        reason_ = QStringLiteral("cannot mount a small tmpfs to fill (needs root): ") +
                  QString::fromLocal8Bit(std::strerror(errno));
        return;
    }
    mounted_ = true;
}

SmallDisk::~SmallDisk()
{
    if (path_.isEmpty()) return;
    const QByteArray target = QFile::encodeName(path_);
    // Detached: a process of the test that still has a file open there
    // does not keep the mount in place.
    if (mounted_ && ::umount2(target.constData(), MNT_DETACH) != 0)
        qWarning("tmpfs at %s not unmounted: %s", target.constData(), std::strerror(errno));
    QDir().rmdir(path_);
}

bool SmallDisk::fillLeaving(qint64 freeBytes)
{
    if (!mounted_) return false;
    QFile filler(fillerOf(path_));
    if (!filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) return false;
    const QByteArray block(1024, 'f');
    // Unbuffered, so a lack of space shows in the write itself and ends the loop with a short
    // count or -1.
    while (filler.write(block) == block.size()) {
    }
    const bool full = filler.error() != QFileDevice::NoError;
    // Shrinking the filler frees the room: at 65,536 bytes, a freeBytes of 4,096 cuts it to
    // 61,440. Asking for more than it holds leaves it at zero length.
    return full && filler.resize(qMax<qint64>(0, filler.size() - freeBytes));
}

bool SmallDisk::empty() { return QFile::remove(fillerOf(path_)); }

QMap<QString, QByteArray> folderContents(const QString& folder)
{
    QMap<QString, QByteArray> contents;
    const QDir dir(folder);
    // Does not go into subfolders. A file that cannot be opened is left out of the map.
    for (const QString& name : dir.entryList(QDir::Files | QDir::Hidden | QDir::System)) {
        QFile file(dir.filePath(name));
        if (file.open(QIODevice::ReadOnly)) contents.insert(name, file.readAll());
    }
    return contents;
}
