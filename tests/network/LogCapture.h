#pragma once

// Collects every message logged while it is alive, still passing each one on
// to the handler that was installed before (the test framework's).

#include <QMessageLogContext>
#include <QString>
#include <QStringList>
#include <QtGlobal>

class LogCapture
{
public:
    LogCapture()
    {
        s_active = this;
        previous_ = qInstallMessageHandler(&LogCapture::handle);
    }
    ~LogCapture()
    {
        qInstallMessageHandler(previous_);
        s_active = nullptr;
    }
    LogCapture(const LogCapture &) = delete;
    LogCapture &operator=(const LogCapture &) = delete;

    const QStringList &lines() const { return lines_; }

    // The lines that contain text, for a readable failure message.
    QStringList linesContaining(const QString &text) const
    {
        QStringList found;
        for (const QString &line : lines_) {
            if (line.contains(text))
                found.append(line);
        }
        return found;
    }

private:
    static void handle(QtMsgType type, const QMessageLogContext &context, const QString &message)
    {
        if (s_active) {
            s_active->lines_.append(message);
            if (s_active->previous_)
                s_active->previous_(type, context, message);
        }
    }

    static inline LogCapture *s_active = nullptr;
    QtMessageHandler previous_ = nullptr;
    QStringList lines_;
};
