// Copyright (c) Vistrel developers
#include "lists/typedfields.h"

#include <QAbstractSpinBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QFormLayout>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace konfex {

// Keeps a window's controls beside the rules their text must keep, and turns broken rules into
// messages. Rows stay in the order in which add took them; problems walks them in that order,
// reads each control through textOf and collects what fieldcheck::check returns. message joins
// those texts into lines, and rowProblems can put a record's row in front of such lines. The
// controls are held as plain pointers, so they must outlive the use of the table.
void TypedFields::add(QWidget *control, const fieldcheck::Rule &rule)
{
    Q_ASSERT(control);
    if (!control)
        return;
    m_rows.append({control, rule});
}

const fieldcheck::Rule *TypedFields::ruleOf(const QWidget *control) const
{
    // A control added twice gives the rule of its first row. The pointer returned leads into
    // m_rows, so it holds only until the next add.
    for (const Row &row : m_rows) {
        if (row.control == control)
            return &row.rule;
    }
    return nullptr;
}

QString TypedFields::textOf(const QWidget *control)
{
    if (const auto *edit = qobject_cast<const QLineEdit *>(control))
        return edit->text();
    if (const auto *box = qobject_cast<const QComboBox *>(control))
        return box->currentText();
    // A spin box's text includes its prefix and suffix, so the rule has to allow for them.
    if (const auto *spin = qobject_cast<const QAbstractSpinBox *>(control))
        return spin->text();
    if (const auto *plain = qobject_cast<const QPlainTextEdit *>(control))
        return plain->toPlainText();
    // Another kind of control reads as empty text.
    return {};
}

QString TypedFields::captionOf(const QWidget *control)
{
    // Trimming comes before the colon test, so that "&Name: " gives "Name" too; only one colon is
    // taken off.
    const auto plain = [](QString text) {
        text.remove(QLatin1Char('&'));
        text = text.trimmed();
        if (text.endsWith(QLatin1Char(':')))
            text.chop(1);
        return text.simplified();
    };
    if (const QWidget *parent = control->parentWidget()) {
        const QList<QFormLayout *> forms = parent->findChildren<QFormLayout *>();
        for (const QFormLayout *form : forms) {
            if (const auto *label = qobject_cast<const QLabel *>(
                    form->labelForField(const_cast<QWidget *>(control))))
                return plain(label->text());
        }
        // A grid row: the label to the left of the control.
        const QList<QGridLayout *> grids = parent->findChildren<QGridLayout *>();
        for (const QGridLayout *grid : grids) {
            const int index = grid->indexOf(const_cast<QWidget *>(control));
            if (index < 0)
                continue;
            int row = 0;
            int column = 0;
            int rowSpan = 0;
            int columnSpan = 0;
            grid->getItemPosition(index, &row, &column, &rowSpan, &columnSpan);
            // Column 0 has no left neighbour, and an empty cell gives null; both lead on to the
            // next grid.
            QLayoutItem *left = column > 0 ? grid->itemAtPosition(row, column - 1) : nullptr;
            if (const auto *label = left ? qobject_cast<const QLabel *>(left->widget()) : nullptr)
                return plain(label->text());
        }
        const QList<QLabel *> labels = parent->findChildren<QLabel *>();
        for (const QLabel *label : labels) {
            if (label->buddy() == control)
                return plain(label->text());
        }
    }
    return control->objectName();
}

QStringList TypedFields::problems(const EditedTest &edited) const
{
    QStringList found;
    for (const Row &row : m_rows) {
        // An empty test accepts every row.
        if (edited && !edited(row.control))
            continue;
        const QString refusal = fieldcheck::check(row.rule, textOf(row.control));
        if (!refusal.isEmpty())
            found.append(refusal);
    }
    return found;
}

QString TypedFields::message(const EditedTest &edited) const
{
    return problems(edited).join(QLatin1Char('\n'));
}

QString rowProblems(const QString &row, const QString &errors)
{
    QString lines;
    // Each line gets its own newline, so results of several rows can simply be joined: row "3"
    // with "A\nB" gives "Row 3: A\nRow 3: B\n".
    for (const QString &line : errors.split(QLatin1Char('\n'), Qt::SkipEmptyParts))
        lines +=
            QCoreApplication::translate("TypedFields", "Row %1: %2\n").arg(row, line.trimmed());
    return lines;
}

} // namespace konfex
