#pragma once
// A small tmpfs mounted for a test, to be filled to the last byte: a disk
// that runs out of room for real. Mounting needs root (CAP_SYS_ADMIN); when
// it is refused, reason() says why so that the test can skip with it.
#include <QByteArray>
#include <QMap>
#include <QString>

class SmallDisk {
public:
    explicit SmallDisk(qint64 bytes = 64 * 1024);
    ~SmallDisk();
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;

    bool mounted() const { return mounted_; }
    QString reason() const { return reason_; }
    QString path() const { return path_; }

    // Fills the disk, then gives back freeBytes; false if it did not fill.
    bool fillLeaving(qint64 freeBytes);
    // Gives back all that fillLeaving took.
    bool empty();

private:
    QString path_;
    QString reason_;
    bool mounted_ = false;
};

// Every file in a folder, hidden and temporary ones included, with its
// bytes: what a full disk must leave as it was.
QMap<QString, QByteArray> folderContents(const QString& folder);
