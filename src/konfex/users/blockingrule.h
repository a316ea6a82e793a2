// Copyright (c) Vistrel developers
#pragma once
#include <QString>
#include <QStringList>

namespace konfex {

/// One alarm-blocking rule of the server and its text form ("|"-separated, 32 fields), in which
/// rules travel both ways. The four station texts after `status` are for display only: they never
/// travel, `clear` keeps them and assignment leaves the target's own.
class BlockingRule
{
public:
    /// Fields of the text form; a list of rules joins their forms with ";".
    static constexpr int fieldCount = 32;

    BlockingRule() { clear(); }
    BlockingRule(const BlockingRule &other) = default;
    /// Copies the fields of the text form only.
    BlockingRule &operator=(const BlockingRule &other);

    /// Zeroes the numbers and empties the texts of the text form.
    void clear();
    QString toString() const;
    /// Fills the record from a text form; false, and the record unchanged, with fewer than 32
    /// fields. Fields after the 32nd are kept for `toString`, as is the text of each number.
    bool fromString(const QString &text);
    /// Whether the fields a save compares (the editable ones) are equal.
    bool sameEditableFields(const BlockingRule &other) const;
    /// Copies the fields sameEditableFields compares.
    void takeEditableFields(const BlockingRule &other);
    /// Whether a text of the text form holds "|" or ";", which would break the form.
    bool hasSeparator() const;
    /// The server marks a rule that is at work: it has repeats to go and a status, or it is
    /// active or passive with the first auxiliary text alone.
    bool isHighlighted() const;

    int id = 0;
    int rtuId = 0;
    int blockRtuId = 0;
    int auxNumber3 = 0;
    int actRepeatDelay = 0;
    int actRepeats = 0;
    int pasRepeatDelay = 0;
    int pasRepeats = 0;
    int repeatsLeft = 0;
    QString alarmMrc;
    QString auxText10;
    QString auxText11;
    QString actPas;
    QString phoneNumber;
    QString returnAct;
    QString returnPas;
    QString item;
    QString subitem;
    QString actualValue;
    QString actLimit;
    QString auxText20;
    QString actDelay;
    QString pasLimit;
    QString auxText23;
    QString pasDelay;
    QString status;
    QString rtuName;
    QString blockRtuName;
    QString groupName;
    QString blockGroupName;
    QString blokActItem;
    QString blokActSubitem;
    QString blokActValue;
    QString blokPasItem;
    QString blokPasSubitem;
    QString blokPasValue;
    /// The fields of the text last read, for what the members cannot hold.
    QStringList sentParts;
};

} // namespace konfex
