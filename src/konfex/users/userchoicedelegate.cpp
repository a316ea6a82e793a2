// Copyright (c) Vistrel developers
#include "users/userchoicedelegate.h"

#include "users/storedchoice.h"
#include "users/usertablemodel.h"

#include <QComboBox>

namespace konfex {

// The model is borrowed, not owned, and must outlive the delegate.
UserChoiceDelegate::UserChoiceDelegate(const UserTableModel *model, QObject *parent)
    : CellDelegate(parent)
    , m_model(model)
{}

// Asks the model's current layout each time, so the answer follows a table rebuilt with other
// columns.
bool UserChoiceDelegate::isChoice(const QModelIndex &index) const
{
    return index.isValid() &&
           m_model->layout().kind(index.column()) == UserTableLayout::Kind::Choice;
}

QWidget *UserChoiceDelegate::createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                                          const QModelIndex &index) const
{
    if (!isChoice(index))
        return QStyledItemDelegate::createEditor(parent, option, index);
    auto *box = new QComboBox(parent);
    box->setEditable(false);
    // The value travels as item data, which lets an empty cell open on the entry with value 0.
    for (const auto &[text, value] : m_model->layout().choices(index.column()))
        box->addItem(text, value);
    // `activated` fires on the user's pick, not when `loadEditor` sets the current entry, so
    // opening a list commits nothing. The cast is needed because this method is const and the
    // signal is not.
    connect(box, qOverload<int>(&QComboBox::activated), this,
            [this, box] { emit const_cast<UserChoiceDelegate *>(this)->commitData(box); });
    return box;
}

void UserChoiceDelegate::loadEditor(QWidget *editor, const QModelIndex &index) const
{
    auto *box = qobject_cast<QComboBox *>(editor);
    if (!box || !isChoice(index)) {
        CellDelegate::loadEditor(editor, index);
        return;
    }
    // The cell's text stays as it is until the user picks another entry.
    storedchoice::show(box, index.data(Qt::EditRole).toString());
}

void UserChoiceDelegate::storeEditor(QWidget *editor, QAbstractItemModel *model,
                                     const QModelIndex &index) const
{
    auto *box = qobject_cast<QComboBox *>(editor);
    if (!box || !isChoice(index)) {
        CellDelegate::storeEditor(editor, model, index);
        return;
    }
    // A cell "ADMIN" shown as the entry "Admin" keeps its spelling while the list is untouched.
    // The text comparison avoids a second write when the editor closes after its pick was already
    // committed.
    if (storedchoice::picked(box) && box->currentText() != index.data(Qt::EditRole).toString())
        model->setData(index, box->currentText(), Qt::EditRole);
}

} // namespace konfex
