/*
 * Filters the three texts a guest supplies before others see them. A refused pseudonym comes back
 * empty, for the caller to handle, while a refused avatar or banner is silently replaced by its
 * default.
 */
#include "PlayerIdentity.h"

#include "NameSkeleton.h"

#include <QList>
#include <QRegularExpression>

namespace identity {

QString acceptedPseudo(const QString& requested)
{
    const QString pseudo = requested.trimmed();
    // The length counts UTF-16 units, so an emoji outside the first plane takes two: twelve of
    // them reach the limit of 24.
    if (pseudo.isEmpty() || pseudo.size() > kMaxPseudoLength) return {};
    // By code point: an emoji (outside the first plane) is a character like
    // another, and so is a joiner between emoji.
    for (const uint c : pseudo.toUcs4()) {
        const auto category = QChar::category(c);
        if (category == QChar::Other_Control || (category == QChar::Other_Format && c != 0x200D) ||
            category == QChar::Other_NotAssigned || category == QChar::Other_Surrogate ||
            category == QChar::Other_PrivateUse || category == QChar::Separator_Line ||
            category == QChar::Separator_Paragraph)
            return {};
    }
    // Joiners (U+200D) pass the loop one by one, so the text is also judged as a whole.
    if (names::isInvisible(pseudo)) return {};
    return pseudo;
}

QString acceptedAvatar(const QString& requested)
{
    // \z matches only at the very end, where $ would let a trailing newline through.
    static const QRegularExpression pattern(QStringLiteral("\\Aavataaars([1-9]|[12][0-9]|30)\\.svg\\z"));
    return pattern.match(requested).hasMatch() ? requested : QStringLiteral("avataaars1.svg");
}

QString acceptedBanner(const QString& requested)
{
    static const QRegularExpression pattern(
        QStringLiteral("\\A[A-Za-z0-9_]{1,40}\\|(bronze|silver|gold)\\z"));
    return pattern.match(requested).hasMatch() ? requested : QString();
}

} // namespace identity
