// Copyright (c) Vistrel developers
// Walks a window's table of typed fields through the real controls: every bad input of a
// field's rule must be refused with a message naming the field before anything is sent, and
// the field is put back as it was before the next one.
#pragma once

#include "fieldinventory.h"

#include "ui/fieldtable.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTest>

#include <functional>

namespace typedfieldwalk {

/// Puts the text into the control as the user would: a line edit takes it as his own edit, a
/// combo box as its text or, when it cannot be typed in, as the item of that text. False when
/// the control does not take the text at all (a length cap, a list without it): refused too.
inline bool type(QWidget *control, const QString &text)
{
    if (auto *edit = qobject_cast<QLineEdit *>(control)) {
        edit->setText(text);
        edit->setModified(true);
        emit edit->textEdited(edit->text());
        return edit->text() == text;
    }
    if (auto *box = qobject_cast<QComboBox *>(control)) {
        if (box->isEditable()) {
            box->setCurrentText(text);
        } else {
            const int row = box->findText(text, Qt::MatchExactly);
            if (row < 0)
                return false;
            box->setCurrentIndex(row);
        }
        return box->currentText() == text;
    }
    return false;
}

/// For each field the window shows and each bad input of its rule: types it, runs `attempt` (the
/// window's send or OK), which returns the refusal the user saw, and checks that it names the field
/// and that `sent` (what went out so far) did not grow.
inline void walk(const QVector<fieldtable::Field> &fields, const std::function<QString()> &attempt,
                 const std::function<int()> &sent)
{
    for (const fieldtable::Field &row : fields) {
        // A row the window hides (by protocol, by right) cannot be typed in.
        if (row.widget->isHidden())
            continue;
        const QString before = fieldtable::textOf(row.widget, row.rule);
        for (const fieldinventory::Input &input : fieldinventory::badInputs(row.rule)) {
            if (input.text == before)
                continue;
            const int sentBefore = sent();
            if (type(row.widget, input.text)) {
                const QString refusal = attempt();
                QVERIFY2(refusal.contains(row.rule.field + QLatin1String(": ")),
                         qPrintable(row.rule.field + QLatin1String(" / ") +
                                    QLatin1String(input.what) + QLatin1String(": ") + refusal));
            }
            QVERIFY2(sent() == sentBefore,
                     qPrintable(row.rule.field + QLatin1String(" / ") + QLatin1String(input.what)));
        }
        type(row.widget, before);
    }
}

/// Types a good value of its kind into every field; returns the texts typed, by field.
inline QMap<QString, QString> typeGoodValues(const QVector<fieldtable::Field> &fields)
{
    QMap<QString, QString> typed;
    for (const fieldtable::Field &row : fields) {
        const QString good = fieldinventory::goodInput(row.rule);
        if (type(row.widget, good))
            typed.insert(row.rule.field, good);
    }
    return typed;
}

} // namespace typedfieldwalk
