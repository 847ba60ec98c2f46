#pragma once
// Live connections per network address, capped, so that one machine cannot
// take every descriptor the server has (each connection holds one).
#include <QHash>
#include <QHostAddress>

class AddressQuota {
public:
    explicit AddressQuota(int maxPerAddress) : max_(maxPerAddress) {}

    // Counts one more connection from `address`; false (nothing counted)
    // when it already has its share. A cap of 0 takes every connection.
    bool tryTake(const QHostAddress& address);
    void release(const QHostAddress& address);

private:
    int max_;
    QHash<QHostAddress, int> held_;
};
