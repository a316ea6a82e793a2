// Copyright (c) Vistrel developers
#pragma once
#include <QSet>
#include <QStyledItemDelegate>

/// The item delegate of the editable views whose cells a refresh, a timer or a server's answer
/// may rewrite while the user types in one: an editor holding what the user typed since it was
/// loaded (or last committed) is not reloaded from its cell, so the typing is neither mixed
/// with nor replaced by the new text; leaving the cell takes the typed text as usual. An editor
/// nobody typed in follows its cell's value, and when it has the focus its new text is
/// selected, ready to be typed over; a refresh that changes only another role of the cell (its
/// colour) leaves it alone, cursor and selection too. An editor that holds what it was loaded
/// with writes nothing back: the cell keeps what a refresh put there meanwhile. Delegates of
/// their own derive from it, load their editors in loadEditor() and store them in
/// storeEditor().
class CellDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    explicit CellDelegate(QObject *parent = nullptr);

    void setEditorData(QWidget *editor, const QModelIndex &index) const final;
    void setModelData(QWidget *editor, QAbstractItemModel *model,
                      const QModelIndex &index) const final;
    /// Whether `editor` holds what the user changed since this delegate loaded it or it was
    /// committed.
    bool holdsTyping(const QWidget *editor) const;

protected:
    /// Loads the editor from its cell: QStyledItemDelegate's way unless a delegate has its own.
    virtual void loadEditor(QWidget *editor, const QModelIndex &index) const;
    /// Writes what the user changed in the editor into its cell: QStyledItemDelegate's way
    /// unless a delegate has its own.
    virtual void storeEditor(QWidget *editor, QAbstractItemModel *model,
                             const QModelIndex &index) const;

private:
    /// Keeps what the editor now holds as the text nobody typed, and the cell's value it stands
    /// for.
    void remember(QWidget *editor, const QModelIndex &index) const;

    /// The editors this delegate loaded that still exist.
    mutable QSet<const QWidget *> m_editors;
};
