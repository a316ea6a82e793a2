// Copyright (c) Vistrel developers
#include "core/fieldcheck.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QLocale>
#include <QtNumeric>

#include <algorithm>
#include <optional>

namespace fieldcheck {

namespace {

// A free function has no class context of its own, so each message is looked up under the one
// context "FieldCheck". Callers fill in %1, %2 and %3 after the lookup, which lets a translation
// reorder them.
QString tr(const char *text)
{
    return QCoreApplication::translate("FieldCheck", text);
}

QString quoted(QChar character)
{
    return QLatin1Char('"') + character + QLatin1Char('"');
}

} // namespace

// The string serves as a set: textProblem looks up each character in it, so the order of the
// characters means nothing.
QString separators()
{
    return QStringLiteral(";|");
}

QString textProblem(const QString &text, const QString &forbidden, int longest)
{
    // The first offending character in text order decides the message, and the length is looked at
    // only once every character has passed. A character beyond 16 bits arrives here as two
    // surrogate halves, both above 0xff, so it is refused as well.
    for (const QChar character : text) {
        if (forbidden.contains(character))
            return tr("it may not hold %1").arg(quoted(character));
        if (character == QLatin1Char('\n') || character == QLatin1Char('\r'))
            return tr("it may not hold a line break");
        if (character.unicode() > 0xff)
            return tr("the character %1 cannot be sent (only Latin-1 characters can)")
                .arg(quoted(character));
    }
    // Every character left is Latin-1, one unit each, so size() is the number of characters sent.
    // A limit of 0 lets only an empty text through.
    if (longest >= 0 && text.size() > longest)
        return tr("it may hold at most %1 characters").arg(longest);
    return {};
}

QString integerProblem(const QString &text, qint64 lowest, qint64 highest, bool emptyAllowed)
{
    if (text.isEmpty())
        return emptyAllowed ? QString() : tr("a whole number is needed");
    bool ok = false;
    const qint64 value = QLocale::c().toLongLong(text, &ok);
    // The C locale's reader skips blanks around a number and takes "," as a group separator, so "
    // 5" and "1,000" would both read with ok set. The two further tests refuse them. A number too
    // large for qint64 leaves ok false and gets the same message.
    if (!ok || text.trimmed() != text || text.contains(QLatin1Char(',')))
        return tr("\"%1\" is not a whole number").arg(text);
    // Both bounds are allowed values. The chained arg calls are harmless because a text that read
    // as a number holds no % marker for a later call to replace.
    if (value < lowest || value > highest)
        return tr("%1 is outside %2 to %3").arg(text).arg(lowest).arg(highest);
    return {};
}

namespace {

const QChar decimalComma = QLatin1Char(',');
const QChar decimalPoint = QLatin1Char('.');

/// The digits and the sign before a decimal comma, and the digits after it; false when the text
/// is not of that form.
bool splitAtComma(const QString &text, QString *before, QString *after)
{
    // Exactly one comma and no point are needed: "1,2,3" and "1,234.5" give false and leave the
    // outputs untouched. Either half may come out empty, as "before" does for ",5".
    const int comma = text.indexOf(decimalComma);
    if (comma < 0 || text.indexOf(decimalComma, comma + 1) >= 0 || text.contains(decimalPoint))
        return false;
    *before = text.left(comma);
    *after = text.mid(comma + 1);
    return true;
}

// Only ASCII digits count, not the digits of other scripts. An empty text gives false, which
// readsTwoWays relies on before it looks at the first character.
bool allDigits(const QString &text)
{
    return !text.isEmpty() && std::all_of(text.cbegin(), text.cend(), [](QChar character) {
        return character >= QLatin1Char('0') && character <= QLatin1Char('9');
    });
}

/// The text with "." as its decimal sign where a single "," stands for it.
QString withDecimalPoint(const QString &text)
{
    QString before;
    QString after;
    if (!splitAtComma(text, &before, &after))
        return text;
    return before + decimalPoint + after;
}

} // namespace

bool readsTwoWays(const QString &text)
{
    constexpr int groupDigits = 3;
    QString before;
    QString after;
    if (!splitAtComma(text.trimmed(), &before, &after))
        return false;
    // One sign is dropped so that it does not count as a digit of the group: "-1,000" leaves "1"
    // and "000" and reads two ways. "1234,500" does not, having four digits before its comma, nor
    // does "1,50", having two after it.
    if (before.startsWith(QLatin1Char('-')) || before.startsWith(QLatin1Char('+')))
        before.remove(0, 1);
    // "0,500" has no group before its comma: it is a half, and nothing else.
    return allDigits(before) && before.size() <= groupDigits && before.at(0) != QLatin1Char('0') &&
           allDigits(after) && after.size() == groupDigits;
}

std::optional<double> decimalValue(const QString &text)
{
    const QString plain = withDecimalPoint(text.trimmed());
    // A comma still here means several commas, or a comma beside a point. The C locale would skip
    // it as a group separator and read "1,234.5" as 1234.5, so it is refused first. Without the
    // readsTwoWays test "1,000" would silently become 1.
    if (plain.isEmpty() || plain.contains(decimalComma) || readsTwoWays(text))
        return std::nullopt;
    bool ok = false;
    const double value = QLocale::c().toDouble(plain, &ok);
    // The C locale also reads "inf" and "nan". A NaN would pass the range test in decimalProblem,
    // since both of its comparisons would be false.
    if (!ok || !qIsFinite(value))
        return std::nullopt;
    return value;
}

QString decimalText(const QString &text)
{
    const QString plain = text.trimmed();
    return decimalValue(plain) ? withDecimalPoint(plain) : plain;
}

QString decimalProblem(const QString &text, double lowest, double highest, bool emptyAllowed)
{
    if (text.isEmpty())
        return emptyAllowed ? QString() : tr("a number is needed");
    // This goes before decimalValue, which also returns nothing for such a text and would lead to
    // the vaguer "is not a number". For "1,000" the message offers "1.000" and "1000"; the second
    // is made on a copy because remove changes the string in place.
    if (readsTwoWays(text)) {
        const QString trimmed = text.trimmed();
        return tr("\"%1\" reads two ways, as %2 or as %3: type the decimal sign as \".\"")
            .arg(text, withDecimalPoint(trimmed), QString(trimmed).remove(decimalComma));
    }
    const std::optional<double> value = decimalValue(text);
    // decimalValue ignores blanks around the text, so they have to be refused here.
    if (!value || text.trimmed() != text)
        return tr("\"%1\" is not a number").arg(text);
    if (*value < lowest || *value > highest)
        return tr("%1 is outside %2 to %3")
            .arg(text, QString::number(lowest), QString::number(highest));
    return {};
}

QString timeProblem(const QString &text, bool emptyAllowed)
{
    if (text.isEmpty())
        return emptyAllowed ? QString() : tr("a time of day is needed");
    constexpr int lastHour = 23;
    constexpr int lastMinute = 59;
    // Leading zeros read as the records' reader reads them; a part too long for a number is no
    // part of a time.
    const auto part = [](const QString &digits, int highest) {
        // The digits are tested by hand because toInt would also take a sign or blanks, as in
        // "+7". With no sign possible, only the upper limit needs a test.
        if (digits.isEmpty())
            return false;
        for (const QChar digit : digits) {
            if (digit < QLatin1Char('0') || digit > QLatin1Char('9'))
                return false;
        }
        bool ok = false;
        const int value = digits.toInt(&ok);
        return ok && value <= highest;
    };
    // The split is at the first colon, so in "7:30:00" the second part is "30:00", which fails the
    // digit test.
    const int colon = text.indexOf(QLatin1Char(':'));
    if (colon < 0 || !part(text.left(colon), lastHour) || !part(text.mid(colon + 1), lastMinute))
        return tr("\"%1\" is not a time of day (hours 0 to 23, \":\", minutes 0 to 59)").arg(text);
    return {};
}

QString refusal(const QString &field, const QString &problem)
{
    // Both texts go in with one arg call, so a "%2" inside a field's label is not taken for a
    // placeholder.
    return tr("%1: %2").arg(field, problem);
}

Rule Rule::text(const QString &field, int longest, bool required, const QString &forbidden)
{
    Rule rule;
    rule.field = field;
    rule.kind = Kind::Text;
    rule.longest = longest;
    rule.required = required;
    rule.forbidden = forbidden;
    return rule;
}

Rule Rule::whole(const QString &field, qint64 lowest, qint64 highest, bool required)
{
    Rule rule;
    rule.field = field;
    rule.kind = Kind::Whole;
    // The bounds share their double fields with decimal rules, and problem() casts them back to
    // qint64. Whole numbers up to 2^53 in size survive that exactly.
    rule.lowest = static_cast<double>(lowest);
    rule.highest = static_cast<double>(highest);
    rule.required = required;
    return rule;
}

Rule Rule::decimal(const QString &field, double lowest, double highest, bool required)
{
    Rule rule;
    rule.field = field;
    rule.kind = Kind::Decimal;
    rule.lowest = lowest;
    rule.highest = highest;
    rule.required = required;
    return rule;
}

Rule Rule::choice(const QString &field, const QStringList &choices)
{
    Rule rule;
    rule.field = field;
    rule.kind = Kind::Choice;
    rule.choices = choices;
    // An empty text is therefore refused by problem() before the list is consulted, even if the
    // list holds an empty entry.
    rule.required = true;
    return rule;
}

Rule Rule::flag(const QString &field, const QString &off, const QString &on)
{
    Rule rule = choice(field, {off, on});
    rule.kind = Kind::Flag;
    return rule;
}

Rule Rule::date(const QString &field, const QString &format, bool required)
{
    Rule rule;
    rule.field = field;
    rule.kind = Kind::Date;
    rule.dateFormat = format;
    rule.required = required;
    return rule;
}

Rule Rule::time(const QString &field, bool required)
{
    Rule rule;
    rule.field = field;
    rule.kind = Kind::Time;
    rule.required = required;
    return rule;
}

QString sentText(const Rule &rule, const QString &text)
{
    switch (rule.kind) {
    case Kind::Decimal:
        return decimalText(text);
    case Kind::Whole:
    case Kind::Time:
        return text.trimmed();
    case Kind::Text:
        return rule.trimmed ? text.trimmed() : text;
    default:
        return text;
    }
}

QString keptText(const Rule &rule, const QString &typed, const QString &current)
{
    // The comparison uses the raw texts: an untouched " 5" stays " 5", while " 6" typed over it is
    // kept as "6".
    return typed == current ? current : sentText(rule, typed);
}

namespace {

/// The number a text of a number field reads as; nothing when it reads as none.
std::optional<double> numberOf(const Rule &rule, const QString &text)
{
    if (rule.kind == Kind::Decimal)
        return decimalValue(text);
    const QString plain = text.trimmed();
    if (plain.isEmpty() || plain.contains(decimalComma))
        return std::nullopt;
    bool ok = false;
    const double value = QLocale::c().toDouble(plain, &ok);
    if (!ok || !qIsFinite(value))
        return std::nullopt;
    return value;
}

/// The number a text of a whole number field reads as; nothing when it reads as none.
std::optional<qint64> wholeOf(const QString &text)
{
    const QString plain = text.trimmed();
    if (plain.isEmpty() || plain.contains(QLatin1Char(',')))
        return std::nullopt;
    bool ok = false;
    const qint64 value = QLocale::c().toLongLong(plain, &ok);
    return ok ? std::optional<qint64>(value) : std::nullopt;
}

/// Minutes after midnight of a time of day; nothing when the text is none.
std::optional<int> minutesOf(const QString &text)
{
    constexpr int minutesPerHour = 60;
    const QString plain = text.trimmed();
    // Passing timeProblem guarantees one colon with digits on both sides, so the conversions below
    // cannot fail: "7:5" gives 7 * 60 + 5 = 425.
    if (plain.isEmpty() || !timeProblem(plain, false).isEmpty())
        return std::nullopt;
    const int colon = plain.indexOf(QLatin1Char(':'));
    return plain.left(colon).toInt() * minutesPerHour + plain.mid(colon + 1).toInt();
}

} // namespace

std::optional<double> numberValue(const Rule &rule, const QString &text)
{
    return numberOf(rule, text);
}

bool sameValue(const Rule &rule, const QString &a, const QString &b)
{
    // Identical texts are the same even when they do not read as their kind. Past this point a
    // text that fails to read equals nothing, so "abc" and " abc" in a number field differ.
    if (a == b)
        return true;
    switch (rule.kind) {
    case Kind::Whole: {
        // As the reader takes a whole number: a double would make 2^53 + 1 the same as 2^53.
        const std::optional<qint64> first = wholeOf(a);
        const std::optional<qint64> second = wholeOf(b);
        return first && second && *first == *second;
    }
    case Kind::Decimal: {
        const std::optional<double> first = numberOf(rule, a);
        const std::optional<double> second = numberOf(rule, b);
        return first && second && *first == *second;
    }
    case Kind::Time: {
        const std::optional<int> first = minutesOf(a);
        const std::optional<int> second = minutesOf(b);
        return first && second && *first == *second;
    }
    case Kind::Text:
        return rule.trimmed && a.trimmed() == b.trimmed();
    default:
        return false;
    }
}

QString problem(const Rule &rule, const QString &text)
{
    // The recursion ends after one step, as a trimmed text equals its own trim. A text of blanks
    // alone thus counts as empty, and the length limit ignores the outer blanks.
    if (rule.kind == Kind::Text && rule.trimmed && text.trimmed() != text)
        return problem(rule, text.trimmed());
    if (text.isEmpty()) {
        if (!rule.required)
            return {};
        return rule.kind == Kind::Text ? tr("it may not be empty") : tr("a value is needed");
    }
    switch (rule.kind) {
    case Kind::Text: {
        const QString problem = textProblem(text, rule.forbidden, rule.longest);
        if (!problem.isEmpty())
            return problem;
        // An empty "allowed" means no restriction. "further" runs last, so it sees only a text
        // that has passed the tests before it.
        for (const QChar character : text) {
            if (!rule.allowed.isEmpty() && !rule.allowed.contains(character))
                return tr("it may not hold %1").arg(quoted(character));
        }
        return rule.further ? rule.further(text) : QString();
    }
    case Kind::Whole:
        return integerProblem(text, static_cast<qint64>(rule.lowest),
                              static_cast<qint64>(rule.highest), !rule.required);
    case Kind::Decimal:
        return decimalProblem(text, rule.lowest, rule.highest, !rule.required);
    case Kind::Choice:
    case Kind::Flag:
        if (rule.choices.contains(text))
            return {};
        return tr("\"%1\" is not one of %2").arg(text, rule.choices.join(QStringLiteral(", ")));
    case Kind::Date: {
        // The format may include a time of day, so the text is first read as a moment. Failing
        // that, reading it as a date alone is enough to pass.
        const QDateTime moment = QDateTime::fromString(text, rule.dateFormat);
        if (moment.isValid())
            return {};
        if (QDate::fromString(text, rule.dateFormat).isValid())
            return {};
        return tr("\"%1\" is not a date in the form %2").arg(text, rule.dateFormat);
    }
    case Kind::Time:
        return timeProblem(text, !rule.required);
    }
    return {};
}

QString check(const Rule &rule, const QString &text)
{
    const QString reason = problem(rule, text);
    // An empty reason must not reach refusal(), which would turn it into a non-empty message and
    // make a good text look refused.
    return reason.isEmpty() ? QString() : refusal(rule.field, reason);
}

} // namespace fieldcheck
