#include "ProcessSample.h"

#include <QFile>
#include <QStringList>

#include <unistd.h>

ProcessSample ProcessSample::of(qint64 pid)
{
    ProcessSample sample;
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (stat.open(QIODevice::ReadOnly)) {
        // Fields after the command name, which may hold spaces: utime and
        // stime are the 14th and 15th fields of the line.
        const QByteArray line = stat.readAll();
        const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
        if (fields.size() > 12)
            sample.cpuSeconds = (fields[11].toDouble() + fields[12].toDouble()) / double(sysconf(_SC_CLK_TCK));
    }
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (status.open(QIODevice::ReadOnly)) {
        for (const QByteArray& row : status.readAll().split('\n')) {
            const QList<QByteArray> parts = row.simplified().split(' ');
            if (parts.size() < 2) continue;
            if (parts[0] == "VmRSS:") sample.rssKiB = parts[1].toLongLong();
            if (parts[0] == "VmHWM:") sample.peakRssKiB = parts[1].toLongLong();
        }
    }
    return sample;
}
