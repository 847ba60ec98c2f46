#pragma once
// Time source of every expiry and rate limit, replaceable so that tests can
// move time forward instead of waiting.
#include <QDateTime>

#include <functional>

using Clock = std::function<qint64()>;  // milliseconds since the epoch

inline Clock systemClock()
{
    return [] { return QDateTime::currentMSecsSinceEpoch(); };
}
