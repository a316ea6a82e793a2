// Copyright (c) Vistrel developers
#include "editors/maskedcelldelegate.h"

#include "editors/stationcolumns.h"

#include <QLineEdit>

namespace konfex {

// Paints and edits station list cells so that secrets appear as a fixed mask. Painting goes
// through initStyleOption(), which replaces the text prepared by the base class with the result of
// shownText(). Editors come from the base class too, and only their echo mode changes. The three
// column numbers given here decide which cells are affected.
MaskedCellDelegate::MaskedCellDelegate(int passwordColumn, int rtuIdColumn, int protocolColumn,
                                       QObject *parent)
    : CellDelegate(parent)
    , m_passwordColumn(passwordColumn)
    , m_rtuIdColumn(rtuIdColumn)
    , m_protocolColumn(protocolColumn)
{}

QString MaskedCellDelegate::shownText(const QModelIndex &index) const
{
    const QString text = index.data(Qt::DisplayRole).toString();
    if (text.isEmpty())
        return text;
    if (index.column() == m_passwordColumn)
        return QLatin1String(mask);
    if (index.column() != m_rtuIdColumn)
        return text;
    const QString protocol = index.siblingAtColumn(m_protocolColumn).data().toString();
    const int slash = text.indexOf(QLatin1Char('/'));
    if (slash < 1 || slash == text.size() - 1 || !StationColumns::suffixIsPassword(protocol))
        return text;
    return text.left(slash + 1) + QLatin1String(mask);
}

void MaskedCellDelegate::initStyleOption(QStyleOptionViewItem *option,
                                         const QModelIndex &index) const
{
    CellDelegate::initStyleOption(option, index);
    // Must follow the base call, which fills the option from the index.
    option->text = shownText(index);
}

QWidget *MaskedCellDelegate::createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                                          const QModelIndex &index) const
{
    QWidget *editor = CellDelegate::createEditor(parent, option, index);
    if (index.column() == m_passwordColumn) {
        if (auto *line = qobject_cast<QLineEdit *>(editor))
            line->setEchoMode(QLineEdit::Password);
    }
    return editor;
}

} // namespace konfex
