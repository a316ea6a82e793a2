// Copyright (c) Vistrel developers
#include "ui/celleditors.h"

#include "ui/celldelegate.h"
#include "ui/dialogkeys.h"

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
        // A pointer to a protected member may only be named through the derived class, but its
        // type is that of a QAbstractItemView member, so it applies to any view without a cast.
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
    // A plain index, not a persistent one: if the commit makes the model move or remove rows, the
    // returned index does not follow.
    const QModelIndex cell = view->currentIndex();
    QWidget *editor = view->indexWidget(cell);
    if (!editor)
        return {};
    // The commit must come first, since closing releases the editor and what it holds.
    ViewSteps::commit(view, editor);
    ViewSteps::close(view, editor);
    return cell;
}

bool commitOpen(QAbstractItemView *view)
{
    if (!view)
        return false;
    const QModelIndex cell = view->currentIndex();
    // A persistent editor does not put the view in its editing state, so it is asked for
    // separately. Without this test a plain cell widget would pass for an editor, as indexWidget()
    // returns those too.
    if (!ViewSteps::isEditing(view) && !view->isPersistentEditorOpen(cell))
        return false;
    QWidget *editor = view->indexWidget(cell);
    if (!editor)
        return false;
    ViewSteps::commit(view, editor);
    return true;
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

QWidget *typingWidget(QWidget *editor)
{
    QWidget *widget = editor;
    while (widget && widget->focusProxy())
        widget = widget->focusProxy();
    return widget;
}

bool focusEditor(QAbstractItemView *view, const QModelIndex &cell)
{
    QWidget *editor = view && cell.isValid() ? view->indexWidget(cell) : nullptr;
    // A widget that refuses focus, such as a label set as cell widget, counts as no editor.
    if (!editor || editor->focusPolicy() == Qt::NoFocus)
        return false;
    editor->setFocus(Qt::OtherFocusReason);
    dialogkeys::selectText(editor);
    return true;
}

void openPersistent(QAbstractItemView *view, const QModelIndex &cell)
{
    if (!view || !cell.isValid())
        return;
    view->openPersistentEditor(cell);
    // Opening a persistent editor does not focus it, so that is done here.
    focusEditor(view, cell);
}

bool edit(QAbstractItemView *view, const QModelIndex &cell)
{
    if (!view || !cell.isValid())
        return false;
    view->edit(cell);
    // The view's public edit() returns nothing, so success is judged by finding a focusable widget
    // on the cell.
    return focusEditor(view, cell);
}

void leaveDoubleClickToWindow(QAbstractItemView *view)
{
    if (view)
        view->setEditTriggers(view->editTriggers() & ~QAbstractItemView::DoubleClicked);
}

void selectRow(QAbstractItemView *view, int row)
{
    QAbstractItemModel *model = view ? view->model() : nullptr;
    if (!model)
        return;
    // Cleared before the range check, so that a row of -1 or one past the end leaves nothing
    // selected.
    view->clearSelection();
    if (row < 0 || row >= model->rowCount())
        return;
    const QModelIndex first = model->index(row, 0);
    view->selectionModel()->select(first, QItemSelectionModel::Select | QItemSelectionModel::Rows);
    // Without a current cell the column is -1, and the first column is used.
    const int column = qMax(view->currentIndex().column(), 0);
    // NoUpdate moves the current cell and leaves the selection just made; the view's own
    // setCurrentIndex() would apply its selection mode as well.
    view->selectionModel()->setCurrentIndex(model->index(row, column),
                                            QItemSelectionModel::NoUpdate);
    view->scrollTo(first);
}

void keepTypedText(QAbstractItemView *view)
{
    // The view does not own its delegate; as the view's child it is deleted with it.
    if (view)
        view->setItemDelegate(new CellDelegate(view));
}

} // namespace celleditors
