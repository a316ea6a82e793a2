// Copyright (c) Vistrel developers
// Walks a window's table of typed fields (ui/fieldtable.h) through the bad inputs of each
// field's kind (fieldinventory.h), typed into the real widgets.
#pragma once

#include "fieldinventory.h"
#include "fieldtyping.h"
#include "ui/fieldtable.h"

#include <QPlainTextEdit>
#include <QString>
#include <QVector>

#include <functional>

namespace fieldwalk {

/// True when the message names the field, as "<field>: " or in a window's own words ("Invalid
/// character in firstname" names "First name").
inline bool names(const QString &message, const QString &field)
{
    if (message.contains(field + QLatin1String(": ")))
        return true;
    const auto plain = [](QString text) { return text.remove(QLatin1Char(' ')).toLower(); };
    return !field.isEmpty() && plain(message).contains(plain(field));
}

/// Types each bad input of each field into its widget and calls `submit` (OK, Send, Save ...).
/// An input the widget takes must be refused: `shown` returns the message the window showed
/// last, which must name the field (names()), and `nothingLeft` must hold (nothing sent,
/// saved or accepted). An input the widget itself keeps out (a validator, a spin box's range,
/// a length limit) passes. Each field gets its text back before the next. Returns what went
/// wrong, empty when nothing did; `walked` counts the refusals seen.
inline QString walk(const QVector<fieldtable::Field> &fields, const std::function<void()> &submit,
                    const std::function<QString()> &shown,
                    const std::function<bool()> &nothingLeft, int *walked = nullptr)
{
    for (const fieldtable::Field &typed : fields) {
        const QString held = fieldtyping::shownText(typed.widget);
        for (const fieldinventory::Input &input : fieldinventory::badInputs(typed.rule)) {
            // A field of lines takes a line break as the start of the next item.
            if (qobject_cast<QPlainTextEdit *>(typed.widget) &&
                input.text.contains(QLatin1Char('\n')))
                continue;
            fieldtyping::typeInto(typed.widget, input.text);
            if (fieldtyping::shownText(typed.widget) != input.text)
                continue;
            submit();
            const QString what = typed.widget->objectName() + QLatin1String(", ") +
                                 QLatin1String(input.what) + QLatin1String(": ");
            const QString message = shown();
            if (!names(message, typed.rule.field))
                return what + QLatin1String("the message does not name the field: ") + message;
            if (!nothingLeft())
                return what + QLatin1String("it went through");
            if (walked)
                ++*walked;
        }
        fieldtyping::typeInto(typed.widget, held);
    }
    return {};
}

} // namespace fieldwalk
