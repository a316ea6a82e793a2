// Copyright (c) Vistrel developers
#include "ui/celleditors.h"

#include <QAbstractItemView>

namespace {

/// The view's own steps for its editors, which it keeps protected: committing through them is
/// exactly what leaving the cell does (a table widget's item takes the text, and says so).
/// Never made; it only names the steps for a pointer to them.
class ViewSteps : public QAbstractItemView
{
public:
    static bool isEditing(const QAbstractItemView *view)
    {
        return (view->*(&ViewSteps::state))() == EditingState;
    }
    static void commit(QAbstractItemView *view, QWidget *editor)
    {
        (view->*(&ViewSteps::commitData))(editor);
    }
    static void close(QAbstractItemView *view, QWidget *editor)
    {
        (view->*(&ViewSteps::closeEditor))(editor, QAbstractItemDelegate::NoHint);
    }
};

} // namespace

namespace celleditors {

QModelIndex commitEditing(QAbstractItemView *view)
{
    if (!view || !ViewSteps::isEditing(view))
        return {};
    const QModelIndex cell = view->currentIndex();
    QWidget *editor = view->indexWidget(cell);
    if (!editor)
        return {};
    ViewSteps::commit(view, editor);
    ViewSteps::close(view, editor);
    return cell;
}

bool commitPersistent(QAbstractItemView *view, const QModelIndex &cell)
{
    if (!view || !cell.isValid() || !view->isPersistentEditorOpen(cell))
        return false;
    if (QWidget *editor = view->indexWidget(cell))
        ViewSteps::commit(view, editor);
    view->closePersistentEditor(cell);
    return true;
}

} // namespace celleditors
