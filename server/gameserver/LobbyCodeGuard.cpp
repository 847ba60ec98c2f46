/*
 * Answers whether a guesser may have a lobby code checked, and remembers the wrong ones. mayTry
 * changes nothing, so a miss counts only once recordWrong is called for it. Both derive the same
 * link, name and address keys from the guesser, which is how one finds what the other stored.
 * Pauses live in the two throttles, the server-wide count in lastWrongCodes_, and the time of each
 * key's last miss in lastFailureOf_, which mayTry consults only when that count is used up.
 */
#include "LobbyCodeGuard.h"

namespace {

constexpr qint64 kMinuteMs = 60 * 1000;

QString addressKey(const QHostAddress& address)
{
    // The conversion also succeeds for an IPv4 address carried inside IPv6, so a client gets the
    // same key whichever form the socket reports.
    bool mapped = false;
    const quint32 v4 = address.toIPv4Address(&mapped);
    if (mapped) return QStringLiteral("address:") + QHostAddress(v4).toString();
    if (address.protocol() != QAbstractSocket::IPv6Protocol) return QStringLiteral("address:") + address.toString();
    Q_IPV6ADDR bytes = address.toIPv6Address();
    // Clearing the last 8 of the 16 bytes leaves the /64 prefix: hosts that differ only in that
    // half share one key.
    for (int i = 8; i < 16; ++i) bytes[i] = 0;
    return QStringLiteral("address:") + QHostAddress(bytes).toString() + QStringLiteral("/64");
}

} // namespace

LobbyCodeGuard::LobbyCodeGuard(Limits limits, Clock clock)
    : limits_(limits), clock_(std::move(clock)),
      guessers_(AttemptThrottle::Limits{limits.perGuesser - 1, limits.recentMs, limits.firstPauseMs,
                                        16 * limits.firstPauseMs},
                clock_),
      floods_(AttemptThrottle::Limits{limits.perAddress - 1, limits.recentMs, limits.firstPauseMs,
                                      16 * limits.firstPauseMs},
              clock_)
{
}

LobbyCodeGuard::Keys LobbyCodeGuard::keysOf(const Guesser& guesser)
{
    return {QStringLiteral("link:%1").arg(guesser.link),
            guesser.name.isEmpty() ? QString() : QStringLiteral("name:") + guesser.name,
            guesser.address.isNull() ? QString() : addressKey(guesser.address)};
}

bool LobbyCodeGuard::mayTry(const Guesser& guesser) const
{
    const Keys keys = keysOf(guesser);
    if (guessers_.pauseLeft(keys.link) > 0 || guessers_.pauseLeft(keys.name) > 0 || floods_.pauseLeft(keys.address) > 0)
        return false;
    if (!budgetSpent()) return true;
    const qint64 now = clock_();
    return !failedRecently(keys.link, now) && !failedRecently(keys.name, now) && !failedRecently(keys.address, now);
}

void LobbyCodeGuard::recordWrong(const Guesser& guesser)
{
    const Keys keys = keysOf(guesser);
    guessers_.recordFailure(keys.link);
    guessers_.recordFailure(keys.name);
    floods_.recordFailure(keys.address);
    const qint64 now = clock_();
    forgetOldFailures(now);
    for (const QString& key : {keys.link, keys.name, keys.address})
        if (!key.isEmpty()) lastFailureOf_.insert(key, now);
    if (limits_.perMinute <= 0) return;
    // Trimmed to perMinute entries, the front is the 60th latest miss under the default limit, so
    // budgetSpent has a single time to compare.
    lastWrongCodes_.push_back(now);
    while (qsizetype(lastWrongCodes_.size()) > limits_.perMinute) lastWrongCodes_.pop_front();
}

bool LobbyCodeGuard::budgetSpent() const
{
    // The oldest of the last perMinute wrong codes fell inside the minute.
    return limits_.perMinute > 0 && qsizetype(lastWrongCodes_.size()) >= limits_.perMinute &&
           clock_() - lastWrongCodes_.front() < kMinuteMs;
}

bool LobbyCodeGuard::failedRecently(const QString& key, qint64 now) const
{
    if (key.isEmpty()) return false;
    const auto it = lastFailureOf_.constFind(key);
    return it != lastFailureOf_.constEnd() && now - *it < limits_.recentMs;
}

void LobbyCodeGuard::forgetOldFailures(qint64 now)
{
    // Bounded memory under a spray of keys, at a cost shared out over the
    // insertions: the next sweep waits until the table has doubled.
    if (lastFailureOf_.size() < pruneAt_) return;
    // With 1024 entries of which 700 are still recent, the next sweep waits for 1400; with 300
    // left, the floor of 1024 applies.
    lastFailureOf_.removeIf([&](QHash<QString, qint64>::iterator entry) { return now - entry.value() >= limits_.recentMs; });
    pruneAt_ = qMax<qsizetype>(1024, 2 * lastFailureOf_.size());
}
