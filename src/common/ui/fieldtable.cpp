// Copyright (c) Vistrel developers
#include "ui/fieldtable.h"

#include "ui/storedfield.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDateTimeEdit>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSpinBox>

namespace fieldtable {

// Reads the text out of a window's widgets, checks it by each field's rule and collects the
// messages. textOf() does the reading by widget class; refusal() of one field checks what it
// returns, and the table forms, problems() and message() loop over that. Throughout, an empty
// result means that nothing is wrong. The captions and the row prefixes help to word such messages
// for the user.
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
    // The rule's choices are read by position, 0 for off and 1 for on, so their order matters.
    if (const auto *check = qobject_cast<const QCheckBox *>(widget))
        return rule.choices.value(check->isChecked() ? 1 : 0);
    return {};
}

QString captionOf(const QWidget *widget)
{
    // "&Name: " becomes "Name". The trim comes before the test for the colon, since a blank after
    // it would hide it; simplified() then turns a caption broken over two lines into one.
    const auto plain = [](QString text) {
        text.remove(QLatin1Char('&'));
        text = text.trimmed();
        if (text.endsWith(QLatin1Char(':')))
            text.chop(1);
        return text.simplified();
    };
    // labelForField() wants a non-const pointer; the widget is only looked up, not changed.
    auto *field = const_cast<QWidget *>(widget);
    if (const QWidget *parent = widget->parentWidget()) {
        // Forms are tried first, then grids, then buddies, and the first label found wins. The
        // search covers everything below the parent, so layouts nested in others are found too.
        const QList<QFormLayout *> forms = parent->findChildren<QFormLayout *>();
        for (const QFormLayout *form : forms) {
            if (const auto *label = qobject_cast<const QLabel *>(form->labelForField(field)))
                return plain(label->text());
        }
        // A grid row: the label to the left of the widget.
        const QList<QGridLayout *> grids = parent->findChildren<QGridLayout *>();
        for (const QGridLayout *grid : grids) {
            const int index = grid->indexOf(field);
            // indexOf() gives -1 for a grid that does not hold the widget.
            if (index < 0)
                continue;
            int row = 0;
            int column = 0;
            int rowSpan = 0;
            int columnSpan = 0;
            grid->getItemPosition(index, &row, &column, &rowSpan, &columnSpan);
            // A widget in column 2 looks at column 1, and one in column 0 has no neighbour. An
            // empty cell gives a null item and a nested layout a null widget; both fall through to
            // the next grid.
            QLayoutItem *left = column > 0 ? grid->itemAtPosition(row, column - 1) : nullptr;
            if (const auto *label = left ? qobject_cast<const QLabel *>(left->widget()) : nullptr)
                return plain(label->text());
        }
        const QList<QLabel *> labels = parent->findChildren<QLabel *>();
        for (const QLabel *label : labels) {
            if (label->buddy() == widget)
                return plain(label->text());
        }
    }
    return widget->objectName();
}

QString sentText(const QVector<Field> &fields, const QWidget *widget)
{
    for (const Field &field : fields) {
        if (field.widget == widget)
            return fieldcheck::sentText(field.rule, textOf(widget, field.rule));
    }
    return textOf(widget, fieldcheck::Rule{});
}

QString lineRefusal(const fieldcheck::Rule &rule, const QString &text)
{
    // Empty lines are kept and checked like the others: "A\n" gives "A" and "", and an empty text
    // gives one empty line, so a rule that demands a value still refuses it.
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
    // A stored value the window filled in and nobody changed is not the user's to mend.
    if (storedfield::untouched(field.widget))
        return {};
    const QString text = textOf(field.widget, field.rule);
    if (field.itemPerLine && qobject_cast<const QPlainTextEdit *>(field.widget))
        return lineRefusal(field.rule, text);
    // Numbers are read without the blanks around them.
    if (const QString message =
            fieldcheck::check(field.rule, fieldcheck::sentText(field.rule, text));
        !message.isEmpty())
        return message;
    // Edited, a value longer than the field takes in typing is held to that length.
    const QString longer = storedfield::lengthProblem(field.widget);
    // Asked last, so the rule's own message wins when a text breaks both the rule and the length.
    return longer.isEmpty() ? QString() : fieldcheck::refusal(field.rule.field, longer);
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

QStringList problems(const QVector<Field> &fields, const EditedTest &edited)
{
    QStringList found;
    for (const Field &field : fields) {
        // An empty test counts as false here, which lets every field through to the check; calling
        // it would throw.
        if (edited && !edited(field))
            continue;
        const QString message = refusal(field);
        if (!message.isEmpty())
            found.append(message);
    }
    return found;
}

QString message(const QVector<Field> &fields, const EditedTest &edited)
{
    return problems(fields, edited).join(QLatin1Char('\n'));
}

QString rowProblems(const QString &row, const QString &errors)
{
    // Row "3" with "A\n\nB" gives "Row 3: A\nRow 3: B\n". Each line ends in a break so that the
    // results of several rows can be joined as they are. Both arguments go into one arg() call, so
    // a "%1" inside a message is not taken for a place to fill.
    QString lines;
    for (const QString &line : errors.split(QLatin1Char('\n'), Qt::SkipEmptyParts))
        lines += QCoreApplication::translate("FieldTable", "Row %1: %2\n").arg(row, line.trimmed());
    return lines;
}

} // namespace fieldtable
