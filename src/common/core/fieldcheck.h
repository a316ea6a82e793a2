// Copyright (c) Vistrel developers
#pragma once
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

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
/// A decimal number from `lowest` to `highest`, as `decimalValue` reads it, without blanks
/// around it; an empty text passes when `emptyAllowed`. A text that reads two ways is refused
/// with both readings named.
QString decimalProblem(const QString &text, double lowest, double highest,
                       bool emptyAllowed = true);

/// The one reading of a typed decimal, in every field of both programs and whatever the
/// user's locale: "." as the decimal sign, or in a text without one a single "," (operators
/// type in their own locale as often as in C's, so "0,5" is 0.5), no group separators, blanks
/// around it left out. Nothing when the text is no number or reads two ways.
std::optional<double> decimalValue(const QString &text);
/// Whether a typed decimal reads two ways: a "," followed by three digits after one to three
/// digits ("1,000" is 1 with a decimal comma, or a thousand with a group separator).
bool readsTwoWays(const QString &text);
/// A typed decimal as it travels: without the blanks around it and with "." as its decimal
/// sign ("0,5" goes as "0.5"); a text that does not read as one number stays as typed, without
/// its blanks, for the check to refuse.
QString decimalText(const QString &text);

/// A time of day as hours, ":" and minutes, in digits ("7:5" is 07:05, "007:30" is 07:30): hours
/// 0 to 23, minutes 0 to 59, as the records' time reader takes it; an empty text passes when
/// `emptyAllowed`.
QString timeProblem(const QString &text, bool emptyAllowed = true);

/// "<field>: <problem>" for the message shown to the administrator.
QString refusal(const QString &field, const QString &problem);

/// What a typed field may hold. Windows keep one table of these, a row per field they send or
/// save, so that every field of a kind is checked the same way.
enum class Kind { Text, Whole, Decimal, Choice, Date, Flag, Time };

struct Rule
{
    QString field; ///< the window's own label of the field, for the message
    Kind kind = Kind::Text;
    bool required = false;
    /// Text: the most characters (none below 0); the characters a record form refuses beside
    /// line breaks and characters outside Latin-1.
    int longest = -1;
    QString forbidden = separators();
    /// Text: when not empty, the only characters it may hold at all.
    QString allowed;
    /// Text: blanks around it are no part of it (an id written in digits); they go as it is
    /// kept and sent, and two texts equal without them are the same value.
    bool trimmed = false;
    /// Text: a further test of a text that packs several values (a cell holding a number and a
    /// password), run after the others; the problem, empty when none.
    std::function<QString(const QString &text)> further;
    /// Whole and Decimal: the range.
    double lowest = 0;
    double highest = 0;
    /// Choice: the texts that may be chosen; Flag: the two texts it may hold (the first for off).
    QStringList choices;
    /// Date: the form the date is typed in (QDateTime's format letters).
    QString dateFormat = QStringLiteral("yyyy-MM-dd");

    static Rule text(const QString &field, int longest, bool required = false,
                     const QString &forbidden = separators());
    static Rule whole(const QString &field, qint64 lowest, qint64 highest, bool required = true);
    static Rule decimal(const QString &field, double lowest, double highest,
                        bool required = true);
    static Rule choice(const QString &field, const QStringList &choices);
    static Rule flag(const QString &field, const QString &off = QStringLiteral("0"),
                     const QString &on = QStringLiteral("1"));
    static Rule date(const QString &field, const QString &format, bool required = true);
    static Rule time(const QString &field, bool required = false);
};

/// The text as the field's reader takes it and as it travels: a number, a time or a trimmed
/// text without the blanks around it, a decimal with "." as its sign (`decimalText`), any
/// other text as it is.
QString sentText(const Rule &rule, const QString &text);

/// What a cell or field keeps when `typed` is put where `current` stood: `current` itself when
/// the text did not change (a stored value nobody touched keeps its blanks), else the typed text
/// as it travels (`sentText`).
QString keptText(const Rule &rule, const QString &typed, const QString &current);

/// The number a whole or decimal field's text holds, read as its check reads it: without the
/// blanks around it, a decimal as `decimalValue` reads it ("0,5" is 0.5, never 0 or 5).
/// Nothing when the text reads as no number, an empty text included. A window reads what it
/// saves with this, so that what passed the check is what is kept.
std::optional<double> numberValue(const Rule &rule, const QString &text);

/// Whether two texts hold the same value as the field's reader takes them: whole and decimal
/// numbers as numbers (" 5" and "5", "1,5" and "1.50"), times as
/// minutes ("7:30" and "07:30"), any other text, and a text that does not read as its kind, as
/// it stands. The server may send back what it stored in a form of its own.
bool sameValue(const Rule &rule, const QString &a, const QString &b);

/// Whether a check of `record` is the user's to pass: always without the record the server
/// holds in its place (`held` null); else only when one of the fields the check reads
/// (`fields`: member pointers, getters or callables taking the record) differs from `held`'s.
/// A stored value nobody touched is the server's own, and a problem of it blocks nothing.
template<typename Record, typename... Fields>
bool typed(const Record &record, const Record *held, const Fields &...fields)
{
    static_assert(sizeof...(fields) > 0, "a check reads at least one field");
    return !held || ((std::invoke(fields, record) != std::invoke(fields, *held)) || ...);
}

/// Why `text` cannot be sent in the field, empty when it can. Blanks around a number count
/// against it here: check `sentText` where what is typed is sent that way.
QString problem(const Rule &rule, const QString &text);
/// The message naming the field ("<field>: <problem>"), empty when the text can be sent.
QString check(const Rule &rule, const QString &text);

} // namespace fieldcheck
