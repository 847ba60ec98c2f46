/*
 * Reads the cluster settings. Host and port fall back on the defaults of RedisSettings, so naming
 * the instance is enough to enable the cluster.
 */
#include "ClusterSettings.h"

ClusterSettings ClusterSettings::fromSettings(QSettings& s)
{
    ClusterSettings c;
    s.beginGroup(QStringLiteral("cluster"));
    c.instance = s.value(QStringLiteral("instance")).toString();
    c.redis.host = s.value(QStringLiteral("redis/host"), c.redis.host).toString();
    c.redis.port = s.value(QStringLiteral("redis/port"), c.redis.port).toInt();
    c.redis.password = s.value(QStringLiteral("redis/password")).toString();
    s.endGroup();
    return c;
}
