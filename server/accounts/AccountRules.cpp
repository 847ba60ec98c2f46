#include "AccountRules.h"

#include "NameSkeleton.h"

#include <coinche/wire_accounts.h>

#include <QList>
#include <QRegularExpression>

namespace rules {

QString anonymousName()
{
    return QStringLiteral("Anonyme");
}

QString defaultAvatar()
{
    return QStringLiteral("avataaars1.svg");
}

QString pseudoProblem(const QString& pseudo)
{
    if (pseudo.isEmpty()) return QStringLiteral("Le pseudo ne peut pas être vide");
    if (pseudo.size() > kMaxPseudoLength)
        return QStringLiteral("Le pseudo ne doit pas dépasser 12 caractères");
    // By code point: an emoji (outside the first plane) is a character
    // like another; a joiner between emoji too.
    for (const uint c : pseudo.toUcs4()) {
        if (QChar::isSpace(c)) return QStringLiteral("Le pseudo ne doit pas contenir d'espace");
        const auto category = QChar::category(c);
        if (category == QChar::Other_Control || (category == QChar::Other_Format && c != 0x200D) ||
            category == QChar::Other_NotAssigned || category == QChar::Other_PrivateUse ||
            category == QChar::Other_Surrogate)
            return QStringLiteral("Le pseudo contient des caractères non autorisés");
    }
    if (names::isInvisible(pseudo)) return QStringLiteral("Le pseudo doit contenir des caractères visibles");
    // The tables show bots and anonymous players under these names, and
    // nothing may look like them.
    if (pseudoKey(pseudo) == pseudoKey(anonymousName()) || names::startsLike(pseudo, QStringLiteral("Bot")) ||
        names::looksReserved(pseudo))
        return QStringLiteral("Ce pseudo est réservé");
    return {};
}

QString emailProblem(const QString& email)
{
    static const QString invalid = QStringLiteral("Adresse email invalide");
    if (email.isEmpty() || email.size() > kMaxEmailLength) return invalid;
    // The shape the client checks too.
    static const QRegularExpression shape(QString::fromLatin1(coinche::wire::account::EmailPattern));
    if (!shape.match(email).hasMatch()) return invalid;
    return {};
}

QString passwordProblem(const QString& password)
{
    if (password.size() < kMinPasswordLength)
        return QStringLiteral("Le mot de passe doit contenir au moins 8 caractères");
    if (password.size() > kMaxPasswordLength)
        return QStringLiteral("Le mot de passe ne doit pas dépasser 128 caractères");
    return {};
}

QString normalizedEmail(const QString& email)
{
    return email.trimmed().toLower();
}

QString pseudoKey(const QString& pseudo)
{
    // How the name looks: compatibility forms, case, look-alike letters of
    // other scripts and invisible marks fold together, so that "Ａlice"
    // (full width), "Аlice" (a Cyrillic A) or "Alice" and a variation
    // selector cannot pass for another player.
    return names::skeleton(pseudo);
}

bool isKnownAvatar(const QString& avatar)
{
    static const QRegularExpression shape(QStringLiteral("\\Aavataaars([1-9]|[12][0-9]|30)\\.svg\\z"));
    return shape.match(avatar).hasMatch();
}

} // namespace rules
