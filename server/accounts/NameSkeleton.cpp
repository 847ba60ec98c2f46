#include "NameSkeleton.h"

#include <QList>

#include <unicode/uchar.h>
#include <unicode/uspoof.h>

#include <memory>

namespace {

struct CheckerDeleter {
    void operator()(USpoofChecker* checker) const { uspoof_close(checker); }
};

// Opened once; ICU's checker may be used from several threads once made.
const USpoofChecker* checker()
{
    static const std::unique_ptr<USpoofChecker, CheckerDeleter> made = [] {
        UErrorCode status = U_ZERO_ERROR;
        USpoofChecker* opened = uspoof_open(&status);
        if (U_FAILURE(status)) opened = nullptr;
        return std::unique_ptr<USpoofChecker, CheckerDeleter>(opened);
    }();
    return made.get();
}

bool unseen(uint c)
{
    // U+2800 (a braille cell with no dot) is drawn as a blank though it is
    // a symbol; ICU has no property for blank glyphs.
    return u_isUWhiteSpace(UChar32(c)) || u_hasBinaryProperty(UChar32(c), UCHAR_DEFAULT_IGNORABLE_CODE_POINT) ||
           u_charType(UChar32(c)) == U_CONTROL_CHAR || c == 0x2800 || c == 0x3164 || c == 0xFFA0;
}

QString withoutUnseen(const QString& text)
{
    QString kept;
    for (const uint c : text.toUcs4())
        if (!unseen(c) || u_isUWhiteSpace(UChar32(c))) kept.append(QString::fromUcs4(reinterpret_cast<const char32_t*>(&c), 1));
    return kept;
}

} // namespace

namespace names {

// ICU's skeleton of `text` as it is.
QString rawSkeleton(const QString& text)
{
    const USpoofChecker* sc = checker();
    if (!sc || text.isEmpty()) return text;
    UErrorCode status = U_ZERO_ERROR;
    const auto* source = reinterpret_cast<const UChar*>(text.utf16());
    const int32_t length = uspoof_getSkeleton(sc, 0, source, int32_t(text.size()), nullptr, 0, &status);
    if (status != U_BUFFER_OVERFLOW_ERROR && U_FAILURE(status)) return text;
    QString out(length, Qt::Uninitialized);
    status = U_ZERO_ERROR;
    uspoof_getSkeleton(sc, 0, source, int32_t(text.size()), reinterpret_cast<UChar*>(out.data()), length, &status);
    return U_FAILURE(status) ? text : out;
}

QString skeleton(const QString& name)
{
    // ICU's data maps look-alike capitals to Latin capitals (Cyrillic В to
    // B, Greek Α to A) and look-alike small letters to Latin small ones,
    // but a Cyrillic в looks like no Latin letter: folding first would lose
    // the capitals. So the skeleton of the name in capitals, folded, then
    // the skeleton again for what folding brought (an I read as an l
    // becomes "l", small letters their own look-alikes). In capitals first,
    // the key tells no case apart.
    const QString seen = withoutUnseen(name).normalized(QString::NormalizationForm_KC);
    return rawSkeleton(rawSkeleton(seen.toUpper()).toCaseFolded());
}

bool startsLike(const QString& name, const QString& prefix)
{
    return skeleton(name).startsWith(skeleton(prefix));
}

bool isInvisible(const QString& name)
{
    for (const uint c : name.toUcs4())
        if (!unseen(c)) return false;
    return true;
}

bool looksReserved(const QString& name)
{
    const QString seen = name.simplified();
    const auto same = [&](const QString& reserved) { return skeleton(seen) == skeleton(reserved); };
    return same(QStringLiteral("Anonyme")) || same(QStringLiteral("Bot")) || startsLike(seen, QStringLiteral("Bot "));
}

} // namespace names
