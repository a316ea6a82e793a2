// Copyright (c) Vistrel developers
#pragma once
#include "ui/celldelegate.h"

/// Edits the cells whose model marks them secret (a boolean under `secretRole`) with password
/// echo, so a password never shows while it is typed.
class SecretCellDelegate : public CellDelegate
{
    Q_OBJECT
public:
    SecretCellDelegate(int secretRole, QObject *parent = nullptr);

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                          const QModelIndex &index) const override;

private:
    int m_secretRole;
};
