#include "AddressQuota.h"

bool AddressQuota::tryTake(const QHostAddress& address)
{
    int& count = held_[address];
    if (max_ > 0 && count >= max_) return false;
    ++count;
    return true;
}

void AddressQuota::release(const QHostAddress& address)
{
    const auto it = held_.find(address);
    if (it == held_.end()) return;
    // An address without connections leaves no entry behind.
    if (--*it <= 0) held_.erase(it);
}
