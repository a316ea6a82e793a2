// Copyright (c) Vistrel developers
#pragma once
#include <QSet>
#include <QStyledItemDelegate>

/// The item delegate of the editable views whose cells a refresh, a timer or a server's answer
/// may rewrite while the user types in one: an editor holding what the user typed since it was
/// loaded (or last committed) is not reloaded from its cell, so the typing is neither mixed
/// with nor replaced by the new text; leaving the cell takes the typed text as usual. An editor
/// nobody typed in follows its cell, and when it has the focus its new text is selected, ready
/// to be typed over. Delegates of their own derive from it and load their editors in
/// loadEditor().
class CellDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    explicit CellDelegate(QObject *parent = nullptr);

    void setEditorData(QWidget *editor, const QModelIndex &index) const final;
    /// Whether `editor` holds what the user changed since this delegate loaded it or it was
    /// committed.
    bool holdsTyping(const QWidget *editor) const;

protected:
    /// Loads the editor from its cell: QStyledItemDelegate's way unless a delegate has its own.
    virtual void loadEditor(QWidget *editor, const QModelIndex &index) const;

private:
    /// Keeps what the editor now holds as the text nobody typed.
    void remember(QWidget *editor) const;

    /// The editors this delegate loaded that still exist.
    mutable QSet<const QWidget *> m_editors;
};
