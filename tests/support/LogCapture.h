#pragma once

// Collects every message logged while it is alive, from any thread and with
// the debug level of our own "coinche.*" categories switched on, so that a
// test can check what reached the log and that no secret did. Each message
// still goes on to the handler installed before (the test framework's).

#include <QString>
#include <QStringList>

class LogCapture
{
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture &) = delete;
    LogCapture &operator=(const LogCapture &) = delete;

    QStringList lines() const;
    // The lines that contain text, for a readable failure message.
    QStringList linesContaining(const QString &text) const;
    // Every line, joined by newlines.
    QString all() const;
    bool contains(const QString &text) const { return all().contains(text); }
};
