// Copyright (c) Vistrel developers
#pragma once
#include "ui/celldelegate.h"

namespace konfex {

/// Shows the station list's secrets as a fixed mask: the PPP password column, and the RTU ID's
/// suffix where the row's protocol reads that suffix as its password. Editing the password
/// column uses password echo; the cell texts themselves stay as they are.
class MaskedCellDelegate : public CellDelegate
{
    Q_OBJECT
public:
    static constexpr char mask[] = "********";

    MaskedCellDelegate(int passwordColumn, int rtuIdColumn, int protocolColumn,
                       QObject *parent = nullptr);

    /// The text a cell shows.
    QString shownText(const QModelIndex &index) const;
    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                          const QModelIndex &index) const override;

protected:
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override;

private:
    int m_passwordColumn;
    int m_rtuIdColumn;
    int m_protocolColumn;
};

} // namespace konfex
