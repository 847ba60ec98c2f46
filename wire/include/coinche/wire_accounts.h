#pragma once
// What both sides accept as an account's e-mail address: the client checks
// it before sending, the server again on receipt, from this one pattern.
// Plain C++17, like wire_codes.h.

namespace coinche::wire::account {

constexpr int MaxEmailLength = 254;

// One at sign, a non-empty local part, a dotted domain whose last label has
// two letters or more; nothing that could break a mail header. Anchored
// (\A ... \z) for QRegularExpression.
constexpr const char EmailPattern[] =
    R"(\A[^@\s<>()\[\],;:"\\]+@([A-Za-z0-9-]+\.)+[A-Za-z0-9-]{2,}\z)";

} // namespace coinche::wire::account
