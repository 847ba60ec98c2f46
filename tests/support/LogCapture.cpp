/*
 * Installs a process-wide Qt message handler that appends each message to one shared list, then
 * passes it to the handler found at construction. The constructor clears the list and the
 * destructor restores that handler and empties the filter rules, so two captures must not overlap.
 */
#include "LogCapture.h"

#include <QLoggingCategory>
#include <QMutex>

namespace {
// Qt has one message handler per process, so the capture state is global.
QMutex mutex;
QStringList captured;
QtMessageHandler previous = nullptr;

void capture(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    {
        // The lock covers only the append, so it is not held while the previous handler runs.
        QMutexLocker lock(&mutex);
        captured << message;
    }
    if (previous)
        previous(type, context, message);
}
} // namespace

LogCapture::LogCapture()
{
    QLoggingCategory::setFilterRules(QStringLiteral("coinche.*.debug=true"));
    QMutexLocker lock(&mutex);
    captured.clear();
    previous = qInstallMessageHandler(capture);
}

LogCapture::~LogCapture()
{
    qInstallMessageHandler(previous);
    QLoggingCategory::setFilterRules(QString());
}

QStringList LogCapture::lines() const
{
    // Returns a copy taken under the lock, so callers can walk it while other threads log.
    QMutexLocker lock(&mutex);
    return captured;
}

QStringList LogCapture::linesContaining(const QString &text) const
{
    QStringList found;
    for (const QString &line : lines()) {
        if (line.contains(text))
            found.append(line);
    }
    return found;
}

QString LogCapture::all() const
{
    return lines().join(QLatin1Char('\n'));
}
