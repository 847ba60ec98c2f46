#pragma once
// Everything logged while it lives, debug level of the accounts category
// included, so that a test can check no secret reached the log.
#include <QString>
#include <QStringList>

class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    QString all() const;
    bool contains(const QString& text) const { return all().contains(text); }
};
