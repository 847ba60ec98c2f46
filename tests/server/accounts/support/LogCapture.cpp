/*
 * Collects Qt log messages in a file-wide list from construction to destruction, and still passes
 * them to the handler installed before. That state is shared, so one LogCapture at a time.
 */
#include "LogCapture.h"

#include <QLoggingCategory>
#include <QMutex>

namespace {

QMutex mutex;
QStringList lines;
QtMessageHandler previous = nullptr;

void capture(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    {
        // Messages may come from several threads; the lock covers the append but not the earlier
        // handler.
        QMutexLocker lock(&mutex);
        lines << message;
    }
    if (previous) previous(type, context, message);
}

} // namespace

LogCapture::LogCapture()
{
    QLoggingCategory::setFilterRules(QStringLiteral("coinche.accounts.debug=true"));
    QMutexLocker lock(&mutex);
    lines.clear();
    previous = qInstallMessageHandler(capture);
}

LogCapture::~LogCapture()
{
    qInstallMessageHandler(previous);
}

QString LogCapture::all() const
{
    QMutexLocker lock(&mutex);
    return lines.join(QLatin1Char('\n'));
}
