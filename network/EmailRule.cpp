/*
 * Tests an address against the length limit and pattern of the wire header; the pattern is
 * compiled once, on first use.
 */
#include "EmailRule.h"

#include <coinche/wire_accounts.h>

#include <QRegularExpression>

int EmailRule::maxLength()
{
    return coinche::wire::account::MaxEmailLength;
}

bool EmailRule::accepts(const QString &address)
{
    static const QRegularExpression shape(QString::fromLatin1(coinche::wire::account::EmailPattern));
    return !address.isEmpty() && address.size() <= maxLength() && shape.match(address).hasMatch();
}
