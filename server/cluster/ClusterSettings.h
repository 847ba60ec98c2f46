#pragma once
// Where an instance finds the others of its service: its own name and the
// Redis they share. Nothing set: a single process, everything in memory.
#include <QSettings>
#include <QString>

struct RedisSettings {
    QString host = QStringLiteral("127.0.0.1");
    int port = 6379;
    QString password;
    bool isSet() const { return !host.isEmpty() && port > 0; }
};

struct ClusterSettings {
    QString instance;  // this instance's name, unique in the service
    RedisSettings redis;
    bool enabled() const { return !instance.isEmpty() && redis.isSet(); }
    // Keys under "cluster/": instance, redis/host, redis/port, redis/password.
    // Nothing set: a single process, everything in memory.
    static ClusterSettings fromSettings(QSettings& settings);
};

