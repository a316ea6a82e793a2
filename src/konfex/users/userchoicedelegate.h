// Copyright (c) Vistrel developers
#pragma once
#include "ui/celldelegate.h"

namespace konfex {

class UserTableModel;

/// Edits the choice cells of the user table (USER TYPE, PAGING TYPE, the privileges) with a
/// fixed list of their texts; every other cell edits as text. A choice is written into the cell
/// as soon as it is made; a cell whose text the list does not offer keeps it until the user
/// picks an entry.
class UserChoiceDelegate : public CellDelegate
{
    Q_OBJECT
public:
    explicit UserChoiceDelegate(const UserTableModel *model, QObject *parent = nullptr);

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                          const QModelIndex &index) const override;

protected:
    void loadEditor(QWidget *editor, const QModelIndex &index) const override;
    void storeEditor(QWidget *editor, QAbstractItemModel *model,
                     const QModelIndex &index) const override;

private:
    bool isChoice(const QModelIndex &index) const;

    const UserTableModel *m_model;
};

} // namespace konfex
