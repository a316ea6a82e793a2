// Copyright (c) Vistrel developers
#include "lists/secretcelldelegate.h"

#include <QLineEdit>

// Lets the base delegate build the editor, then switches it to password echo if it is a line edit
// and the index holds true under the stored role.
SecretCellDelegate::SecretCellDelegate(int secretRole, QObject *parent)
    : CellDelegate(parent)
    , m_secretRole(secretRole)
{}

QWidget *SecretCellDelegate::createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                                          const QModelIndex &index) const
{
    QWidget *editor = CellDelegate::createEditor(parent, option, index);
    if (auto *line = qobject_cast<QLineEdit *>(editor); line && index.data(m_secretRole).toBool())
        line->setEchoMode(QLineEdit::Password);
    return editor;
}
