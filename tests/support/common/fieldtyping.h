// Copyright (c) Vistrel developers
// Typing into a window's real widgets as an operator does, for the tests that walk a window's
// table of typed fields (see fieldinventory.h) through its widgets.
#pragma once

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QString>
#include <QWidget>

namespace fieldtyping {

/// Types `text` over what the widget holds, as a paste over a selection would: the widget's own
/// validator and length limit apply, so a text it refuses leaves the widget as it was. A fixed
/// combo box takes the item of that text, or none when it has no such item.
inline void typeInto(QWidget *widget, const QString &text)
{
    if (auto *box = qobject_cast<QComboBox *>(widget)) {
        if (box->isEditable())
            box->setEditText(text);
        else
            box->setCurrentIndex(box->findText(text));
        return;
    }
    if (auto *plain = qobject_cast<QPlainTextEdit *>(widget)) {
        plain->setPlainText(text);
        return;
    }
    auto *edit = qobject_cast<QLineEdit *>(widget);
    if (!edit)
        edit = widget->findChild<QLineEdit *>();
    if (!edit)
        return;
    edit->selectAll();
    if (text.isEmpty())
        edit->del();
    else
        edit->insert(text);
}

/// The text the widget shows for typing: a line edit's or a spin box's, a combo box's current
/// text, a plain text edit's.
inline QString shownText(const QWidget *widget)
{
    if (const auto *box = qobject_cast<const QComboBox *>(widget))
        return box->currentText();
    if (const auto *plain = qobject_cast<const QPlainTextEdit *>(widget))
        return plain->toPlainText();
    const auto *edit = qobject_cast<const QLineEdit *>(widget);
    if (!edit)
        edit = widget->findChild<const QLineEdit *>();
    return edit ? edit->text() : QString();
}

} // namespace fieldtyping
