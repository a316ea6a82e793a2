// Copyright (c) Vistrel developers
#include "ui/fieldtable.h"

#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QDoubleSpinBox>

namespace fieldtable {

QString textOf(const QWidget *widget, const fieldcheck::Rule &rule)
{
    if (const auto *edit = qobject_cast<const QLineEdit *>(widget))
        return edit->text();
    if (const auto *text = qobject_cast<const QPlainTextEdit *>(widget))
        return text->toPlainText();
    // Before the spin boxes: a date editor is one too, and its text is in its own form.
    if (const auto *date = qobject_cast<const QDateTimeEdit *>(widget))
        return date->dateTime().toString(rule.dateFormat);
    if (const auto *spin = qobject_cast<const QSpinBox *>(widget))
        return spin->cleanText();
    if (const auto *spin = qobject_cast<const QDoubleSpinBox *>(widget))
        return spin->cleanText();
    if (const auto *box = qobject_cast<const QComboBox *>(widget))
        return box->currentText();
    if (const auto *check = qobject_cast<const QCheckBox *>(widget))
        return rule.choices.value(check->isChecked() ? 1 : 0);
    return {};
}

QString lineRefusal(const fieldcheck::Rule &rule, const QString &text)
{
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (const QString &line : lines) {
        const QString message = fieldcheck::check(rule, line);
        if (!message.isEmpty())
            return message;
    }
    return {};
}

QString refusal(const Field &field)
{
    const QString text = textOf(field.widget, field.rule);
    if (qobject_cast<const QPlainTextEdit *>(field.widget))
        return lineRefusal(field.rule, text);
    const bool number =
        field.rule.kind == fieldcheck::Kind::Whole || field.rule.kind == fieldcheck::Kind::Decimal;
    // Numbers are read without the blanks around them.
    return fieldcheck::check(field.rule, number ? text.trimmed() : text);
}

QString refusal(const QVector<Field> &fields)
{
    for (const Field &field : fields) {
        const QString message = refusal(field);
        if (!message.isEmpty())
            return message;
    }
    return {};
}

} // namespace fieldtable
