// Copyright (c) Vistrel developers
#include "users/userchoicedelegate.h"

#include "users/usertablemodel.h"

#include <QComboBox>

namespace konfex {

UserChoiceDelegate::UserChoiceDelegate(const UserTableModel *model, QObject *parent)
    : CellDelegate(parent)
    , m_model(model)
{}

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
    for (const auto &[text, value] : m_model->layout().choices(index.column()))
        box->addItem(text, value);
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
    // A text the list lacks (also one differing only in case) opens on the "none" entry.
    int at = box->findText(index.data(Qt::EditRole).toString(),
                           Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (at < 0)
        at = box->findData(0);
    box->setCurrentIndex(at);
}

void UserChoiceDelegate::storeEditor(QWidget *editor, QAbstractItemModel *model,
                                     const QModelIndex &index) const
{
    auto *box = qobject_cast<QComboBox *>(editor);
    if (!box || !isChoice(index)) {
        CellDelegate::storeEditor(editor, model, index);
        return;
    }
    if (box->currentText() != index.data(Qt::EditRole).toString())
        model->setData(index, box->currentText(), Qt::EditRole);
}

} // namespace konfex
