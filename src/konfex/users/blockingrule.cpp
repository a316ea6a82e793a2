// Copyright (c) Vistrel developers
#include "users/blockingrule.h"

#include <QStringList>

#include <array>
#include <tuple>
#include <type_traits>

namespace konfex {

namespace {
// Reads, writes, copies and compares a blocking rule through three shared field lists, so that no
// method names the fields itself. ruleNumbers and ruleTexts give pointers in the order of the text
// form, the numbers first, and reading, writing, clearing and assignment all walk them; their
// order is the format. fromString also keeps the raw parts in sentParts, which toString needs to
// give back what the members cannot hold. ruleEditableFields is a separate choice of fields, for
// comparing and taking over a user's edits.
constexpr int blockingRuleNumberFields = 9;
// 32 - 9 = 23. A list below with too many entries does not compile, but one with too few ends in
// null pointers that the loops would follow.
constexpr int blockingRuleTextFields = BlockingRule::fieldCount - blockingRuleNumberFields;

// The fields of the text form in their order, for a rule or a const rule.
template<typename Rule>
auto ruleNumbers(Rule &rule)
{
    using Number = std::conditional_t<std::is_const_v<Rule>, const int, int>;
    // Field 0 is the id and field 8 is repeatsLeft. A const rule yields pointers to const, so one
    // list serves reading and writing.
    return std::array<Number *, blockingRuleNumberFields>{&rule.id,
                                                          &rule.rtuId,
                                                          &rule.blockRtuId,
                                                          &rule.auxNumber3,
                                                          &rule.actRepeatDelay,
                                                          &rule.actRepeats,
                                                          &rule.pasRepeatDelay,
                                                          &rule.pasRepeats,
                                                          &rule.repeatsLeft};
}

// Starts at field 9 with alarmMrc and ends at field 31 with blokPasValue. The station and group
// names are left out, so blokActItem directly follows status.
template<typename Rule>
auto ruleTexts(Rule &rule)
{
    using Text = std::conditional_t<std::is_const_v<Rule>, const QString, QString>;
    return std::array<Text *, blockingRuleTextFields>{
        &rule.alarmMrc,    &rule.auxText10,      &rule.auxText11,      &rule.actPas,
        &rule.phoneNumber, &rule.returnAct,      &rule.returnPas,      &rule.item,
        &rule.subitem,     &rule.actualValue,    &rule.actLimit,       &rule.auxText20,
        &rule.actDelay,    &rule.pasLimit,       &rule.auxText23,      &rule.pasDelay,
        &rule.status,      &rule.blokActItem,    &rule.blokActSubitem, &rule.blokActValue,
        &rule.blokPasItem, &rule.blokPasSubitem, &rule.blokPasValue};
}

// The fields a user edits, which a save compares and the table takes from the rule dialog.
template<typename Rule>
auto ruleEditableFields(Rule &rule)
{
    // A tuple of references: two of them compare field by field, and assigning one to another
    // writes through to the rule's members.
    return std::tie(rule.alarmMrc, rule.rtuId, rule.blockRtuId, rule.returnAct, rule.returnPas,
                    rule.item, rule.subitem, rule.actLimit, rule.pasLimit, rule.actDelay,
                    rule.pasDelay, rule.actRepeatDelay, rule.pasRepeatDelay, rule.actRepeats,
                    rule.pasRepeats, rule.blokActItem, rule.blokActSubitem, rule.blokActValue,
                    rule.blokPasItem, rule.blokPasSubitem, rule.blokPasValue);
}
} // namespace

// Differs from the copy constructor, which takes the station and group names along: initialising a
// new rule from another copies them, assigning to an existing one does not.
BlockingRule &BlockingRule::operator=(const BlockingRule &other)
{
    if (this == &other)
        return *this;
    const auto numbers = ruleNumbers(*this);
    const auto otherNumbers = ruleNumbers(other);
    for (int i = 0; i < blockingRuleNumberFields; ++i)
        *numbers[i] = *otherNumbers[i];
    const auto texts = ruleTexts(*this);
    const auto otherTexts = ruleTexts(other);
    for (int i = 0; i < blockingRuleTextFields; ++i)
        *texts[i] = *otherTexts[i];
    // Goes along so that the copy still writes numbers as they were sent, with the extra fields.
    sentParts = other.sentParts;
    return *this;
}

void BlockingRule::clear()
{
    for (int *number : ruleNumbers(*this))
        *number = 0;
    for (QString *text : ruleTexts(*this))
        text->clear();
    // Left in place, old parts would come back through toString: a part "x" reads as 0 and so
    // would match the zeroed number.
    sentParts.clear();
}

QString BlockingRule::toString() const
{
    QStringList parts;
    parts.reserve(fieldCount);
    // A number keeps the text the server sent while that text still reads as it ("007", "x"
    // for 0), and fields after the 32nd go back as they came.
    const bool read = sentParts.size() >= fieldCount;
    int field = 0;
    for (const int *number : ruleNumbers(*this)) {
        // A part "007" goes out again while the member is 7; once the member is 8, "8" is written
        // instead.
        const bool same = read && sentParts.at(field).toInt() == *number;
        parts.append(same ? sentParts.at(field) : QString::number(*number));
        ++field;
    }
    for (const QString *text : ruleTexts(*this))
        parts.append(*text);
    // With 34 parts read, the last two are added here unchanged.
    if (read)
        parts += sentParts.mid(fieldCount);
    return parts.join(QLatin1Char('|'));
}

bool BlockingRule::fromString(const QString &text)
{
    const QStringList parts = text.split(QLatin1Char('|'));
    // Splitting keeps empty parts, so 31 separators with nothing between them make a full rule,
    // while an empty text is one part and is refused.
    if (parts.size() < fieldCount)
        return false;
    sentParts = parts;
    const auto numbers = ruleNumbers(*this);
    // A part that is no number, or too large for an int, becomes 0; its text survives in
    // sentParts.
    for (int i = 0; i < blockingRuleNumberFields; ++i)
        *numbers[i] = parts.at(i).toInt();
    const auto texts = ruleTexts(*this);
    for (int i = 0; i < blockingRuleTextFields; ++i)
        *texts[i] = parts.at(blockingRuleNumberFields + i);
    return true;
}

// Compares numbers by value, so "007" and "7" are equal. Differences in the id, the status or
// sentParts do not count.
bool BlockingRule::sameEditableFields(const BlockingRule &other) const
{
    return ruleEditableFields(*this) == ruleEditableFields(other);
}

// The target keeps its own sentParts. That does no harm to the changed numbers, since toString
// uses a part only while it still reads as the member.
void BlockingRule::takeEditableFields(const BlockingRule &other)
{
    ruleEditableFields(*this) = ruleEditableFields(other);
}

bool BlockingRule::hasSeparator() const
{
    for (const QString *text : ruleTexts(*this)) {
        if (text->contains(QLatin1Char('|')) || text->contains(QLatin1Char(';')))
            return true;
    }
    return false;
}

// A repeatsLeft of 0 is enough together with a status; -1 is not. The second case does not look at
// repeatsLeft at all. A cleared rule has neither status nor actPas and is not highlighted.
bool BlockingRule::isHighlighted() const
{
    return (repeatsLeft >= 0 && !status.isEmpty()) ||
           (!actPas.isEmpty() && !auxText10.isEmpty() && auxText11.isEmpty());
}

} // namespace konfex
