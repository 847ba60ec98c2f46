#pragma once

#include <QObject>
#include <QString>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

// Chooses the game server's address among the known environments. The
// environment defaults to "remote"; COINCHE_SERVER_ENV overrides it at run
// time (for a local server during development and tests). COINCHE_SERVER_URL,
// a full ws:// or wss:// address, replaces the address altogether: for a
// server on a port of its own, such as a test server on a port the system
// chose.
class Config : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString environment READ environment WRITE setEnvironment NOTIFY environmentChanged)
    Q_PROPERTY(QVariantMap serverUrls READ serverUrls CONSTANT)
    Q_PROPERTY(QString serverUrl READ serverUrl NOTIFY environmentChanged)

public:
    static constexpr const char *EnvironmentVariable = "COINCHE_SERVER_ENV";
    static constexpr const char *UrlVariable = "COINCHE_SERVER_URL";

    explicit Config(QObject *parent = nullptr);

    QString environment() const { return environment_; }
    void setEnvironment(const QString &environment);
    QVariantMap serverUrls() const;
    QString serverUrl() const;

    Q_INVOKABLE QString getServerUrl() const { return serverUrl(); }

signals:
    void environmentChanged();

private:
    QString environment_ = QStringLiteral("remote");
    QString urlOverride_;
};
