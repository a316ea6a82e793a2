// Copyright (c) Vistrel developers
#pragma once
#include <QStyledItemDelegate>

/// The priority box of a row of the priorities table: a combo box of the priority names that
/// writes the chosen code into the model at once. The window keeps one open on every row;
/// without the right to change priorities the boxes are disabled.
class AlarmPrioDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    explicit AlarmPrioDelegate(bool editable, QObject *parent = nullptr);

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                          const QModelIndex &index) const override;
    void setEditorData(QWidget *editor, const QModelIndex &index) const override;
    void setModelData(QWidget *editor, QAbstractItemModel *model,
                      const QModelIndex &index) const override;

private:
    bool m_editable;
};
