// Copyright (c) Vistrel developers
// The typed fields of a window as a table, and the bad inputs each kind of field must refuse.
// Each editor's test lists its fields as rows of `fieldcheck::Rule`, drives every bad input of
// `badInputs` through the real widget or cell editor and asserts the refusal names the field.
#pragma once

#include "core/fieldcheck.h"

#include <QDate>
#include <QString>
#include <QVector>

#include <limits>

namespace fieldinventory {

struct Input
{
    const char *what;
    QString text;
};

/// The inputs a field of this rule must refuse: each of the kind's usual mistakes that the rule
/// does not allow.
inline QVector<Input> badInputs(const fieldcheck::Rule &rule)
{
    using fieldcheck::Kind;
    QVector<Input> inputs;
    if (rule.required)
        inputs.append({"empty", QString()});
    switch (rule.kind) {
    case Kind::Text:
        for (const QChar separator : rule.forbidden)
            inputs.append({"separator", QStringLiteral("a") + separator + QStringLiteral("b")});
        inputs.append({"line break", QStringLiteral("a\nb")});
        inputs.append({"outside Latin-1", QString::fromUtf8("Gemaal \xc5\x81\xc3\xb3\x64\xc5\xba")});
        if (rule.longest >= 0 && rule.longest < 300)
            inputs.append({"300 characters", QString(300, QLatin1Char('x'))});
        break;
    case Kind::Whole:
    case Kind::Decimal:
        inputs.append({"letters", QStringLiteral("abc")});
        if (rule.lowest > -1)
            inputs.append({"negative", QStringLiteral("-1")});
        if (rule.highest < 1e30)
            inputs.append({"huge", QStringLiteral("1e30")});
        if (rule.highest < 99999999999.0)
            inputs.append({"too many digits", QStringLiteral("99999999999")});
        if (rule.kind == Kind::Whole)
            inputs.append({"fraction", QStringLiteral("1.5")});
        break;
    case Kind::Choice:
    case Kind::Flag:
        inputs.append({"unknown choice", QStringLiteral("no such choice")});
        break;
    case Kind::Date:
        inputs.append({"letters", QStringLiteral("abc")});
        inputs.append({"no such day", QStringLiteral("2026-13-45")});
        break;
    case Kind::Time:
        inputs.append({"letters", QStringLiteral("abc")});
        inputs.append({"hour 24", QStringLiteral("24:00")});
        inputs.append({"minute 60", QStringLiteral("7:60")});
        inputs.append({"no colon", QStringLiteral("730")});
        break;
    }
    return inputs;
}

/// A value the field takes.
inline QString goodInput(const fieldcheck::Rule &rule)
{
    using fieldcheck::Kind;
    switch (rule.kind) {
    case Kind::Text:
        return rule.longest == 0 ? QString() : QStringLiteral("x");
    case Kind::Whole:
        return QString::number(static_cast<qint64>(rule.lowest > 0 ? rule.lowest : 0));
    case Kind::Decimal:
        return QString::number(rule.lowest > 0 ? rule.lowest : 0.0);
    case Kind::Choice:
    case Kind::Flag:
        return rule.choices.value(rule.choices.size() - 1);
    case Kind::Date:
        return QDate(2026, 3, 29).toString(rule.dateFormat);
    case Kind::Time:
        return QStringLiteral("7:5");
    }
    return {};
}

} // namespace fieldinventory
