// Copyright (c) Vistrel developers
#include "ui/storedfield.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QVariant>

#include <algorithm>

namespace storedfield {

namespace {

const char storedProperty[] = "storedfield.stored";
const char limitProperty[] = "storedfield.typingLimit";
const char maskProperty[] = "storedfield.inputMask";
// What QLineEdit takes when nobody limited it.
constexpr int noLimit = 32767;

const QLineEdit *editOf(const QWidget *widget)
{
    if (const auto *box = qobject_cast<const QComboBox *>(widget))
        return box->lineEdit();
    return qobject_cast<const QLineEdit *>(widget);
}

/// Notes the edit's typing limits once, so that a second fill widens from them again, and
/// lets `stored` in whole.
void widen(QLineEdit *edit, const QString &stored)
{
    if (!edit->property(limitProperty).isValid()) {
        edit->setProperty(limitProperty, edit->maxLength());
        edit->setProperty(maskProperty, edit->inputMask());
    }
    const QString mask = edit->property(maskProperty).toString();
    if (!mask.isEmpty()) {
        edit->setInputMask(mask);
        edit->setText(stored);
        if (edit->text() == stored)
            return;
        // A value from before the mask, or from elsewhere: shown as it is, typed on freely and
        // held to the length by the window's check.
        edit->setInputMask(QString());
    }
    edit->setMaxLength(std::max(edit->property(limitProperty).toInt(), int(stored.size())));
}

} // namespace

void fill(QLineEdit *edit, const QString &stored)
{
    if (!edit)
        return;
    widen(edit, stored);
    edit->setText(stored);
    edit->setModified(false);
    edit->setProperty(storedProperty, stored);
}

void fill(QComboBox *box, const QString &stored)
{
    if (!box)
        return;
    QLineEdit *edit = box->lineEdit();
    if (edit)
        widen(edit, stored);
    // Choosing an entry writes its text through the edit: it is let in whole first.
    const int row = box->findText(stored, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (row >= 0)
        box->setCurrentIndex(row);
    else if (edit)
        box->setEditText(stored);
    if (edit) {
        edit->setModified(false);
        edit->setProperty(storedProperty, stored);
    }
}

bool untouched(const QWidget *widget)
{
    const QLineEdit *edit = editOf(widget);
    if (!edit)
        return false;
    const QVariant stored = edit->property(storedProperty);
    return stored.isValid() && edit->text() == stored.toString();
}

int typingLimit(const QWidget *widget)
{
    const QLineEdit *edit = editOf(widget);
    if (!edit)
        return -1;
    const QVariant limit = edit->property(limitProperty);
    if (!limit.isValid() || limit.toInt() >= noLimit)
        return -1;
    return limit.toInt();
}

QString lengthProblem(const QWidget *widget)
{
    const int limit = typingLimit(widget);
    if (limit < 0 || untouched(widget) || editOf(widget)->text().size() <= limit)
        return {};
    // The checker's own words, so that one translation serves both.
    return QCoreApplication::translate("FieldCheck", "it may hold at most %1 characters")
        .arg(limit);
}

} // namespace storedfield
