// Copyright (c) Vistrel developers
#pragma once
#include <QString>

/// Checks what an administrator typed into a field before it travels in a record. The records
/// have no escape and travel as Latin-1, so a separator, a line break or a character Latin-1
/// lacks would split or garble the record the server stores. Each check returns the reason a
/// text cannot travel, empty when it can; `refusal` names the field for the message.
namespace fieldcheck {

/// ";" and "|", the separators of the server's lists and trees.
QString separators();

/// A text that may not hold `forbidden`, line breaks or characters outside Latin-1, nor more
/// than `longest` characters (no limit below 0).
QString textProblem(const QString &text, const QString &forbidden = separators(),
                    int longest = -1);
/// A whole number from `lowest` to `highest`, in the C locale; an empty text passes when
/// `emptyAllowed`.
QString integerProblem(const QString &text, qint64 lowest, qint64 highest,
                       bool emptyAllowed = true);
/// A decimal number from `lowest` to `highest`, with "." (or "," when `commaAllowed`) as the
/// decimal sign; an empty text passes when `emptyAllowed`.
QString decimalProblem(const QString &text, double lowest, double highest,
                       bool emptyAllowed = true, bool commaAllowed = false);

/// "<field>: <problem>" for the message shown to the administrator.
QString refusal(const QString &field, const QString &problem);

} // namespace fieldcheck
