#pragma once
// The one test of a JSON number holding a whole value that fits an int, for
// both sides: the client reads anything else as its default, the server
// refuses it. Qt only (QJsonValue), unlike the other wire headers.
#include <QJsonValue>

#include <cmath>
#include <limits>
#include <optional>

namespace coinche::wire {

// 3 and 3.0 are integers; 3.5, 1e10, NaN, "3", true and a missing member
// (undefined) are not.
inline std::optional<int> wholeInt(const QJsonValue& value)
{
    if (!value.isDouble()) return std::nullopt;
    const double d = value.toDouble();
    if (!std::isfinite(d) || std::trunc(d) != d || d < std::numeric_limits<int>::min() ||
        d > std::numeric_limits<int>::max())
        return std::nullopt;
    return static_cast<int>(d);
}

} // namespace coinche::wire
