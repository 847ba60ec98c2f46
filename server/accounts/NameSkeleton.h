#pragma once
// How a name looks, not how it is spelled: ICU's spoof checker (UTS #39)
// reduces a name to its skeleton, the same for "Victim", "Vіctim" (a
// Cyrillic i) and "Victim" followed by a variation selector. Names are told
// apart, reserved and refused by their skeletons.
#include <QString>

namespace names {

// Skeleton, in any case, without the characters nobody sees (default
// ignorable code points: joiners, variation selectors, fillers): "Bob",
// "bob" and "Вob" (a Cyrillic capital) share one.
QString skeleton(const QString& name);

// True when nothing of the name would be seen: blanks, ignorable
// characters, fillers such as U+3164 and U+2800 only.
bool isInvisible(const QString& name);

// True for a name that looks like the tables' own: a bot's ("Bot " and
// anything) or the anonymous players' label.
bool looksReserved(const QString& name);

// True when `name` starts with something that looks like `prefix`, in
// small or capital letters of any script.
bool startsLike(const QString& name, const QString& prefix);

} // namespace names
