/*
 * Scans the process status text and returns the number on its VmRSS line, or -1 when the file, the
 * line or a readable number is missing.
 */
#include "ProcessMemory.h"

#include <QByteArray>
#include <QFile>

long residentKilobytes()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    // The line reads "VmRSS:" then blanks, the number and " kB".
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (!line.startsWith("VmRSS:"))
            continue;
        bool ok = false;
        // Position 6 is just past "VmRSS:". For "VmRSS:   5120 kB", simplified() leaves "5120 kB"
        // and the first word gives 5120.
        const long kilobytes = line.mid(6).simplified().split(' ').first().toLong(&ok);
        return ok ? kilobytes : -1;
    }
    return -1;
}
