// Copyright (c) Vistrel developers
#include "ui/celldelegate.h"

#include "ui/celleditors.h"
#include "ui/dialogkeys.h"

#include <QMetaProperty>
#include <QVariant>

namespace {
/// The editor's value as it was last loaded or committed.
constexpr char loadedValue[] = "celldelegate_loaded";
/// The cell's value that the editor was last loaded with or committed into.
constexpr char loadedCell[] = "celldelegate_cell";

/// The value an editor edits: its user property, as the view's own delegates read it.
QVariant editedValue(const QWidget *editor)
{
    const QMetaProperty property = editor->metaObject()->userProperty();
    return property.isValid() ? property.read(editor) : QVariant();
}

/// What a cell shows and edits; its other roles (colours, fonts, tooltips) are not the editor's.
QVariant cellValue(const QModelIndex &index)
{
    return QVariantList{index.data(Qt::EditRole), index.data(Qt::DisplayRole)};
}
} // namespace

CellDelegate::CellDelegate(QObject *parent)
    : QStyledItemDelegate(parent)
{}

void CellDelegate::setEditorData(QWidget *editor, const QModelIndex &index) const
{
    if (!editor)
        return;
    const bool reload = m_editors.contains(editor);
    if (reload && holdsTyping(editor))
        return;
    // A colour or another role of the cell changed: the editor shows what it showed, and an
    // operator placing the cursor in it keeps the cursor.
    if (reload && editor->property(loadedCell) == cellValue(index))
        return;
    loadEditor(editor, index);
    if (!reload) {
        m_editors.insert(editor);
        connect(editor, &QObject::destroyed, this, [this, editor] { m_editors.remove(editor); });
    }
    remember(editor, index);
    if (reload && celleditors::typingWidget(editor)->hasFocus())
        dialogkeys::selectText(editor);
}

void CellDelegate::setModelData(QWidget *editor, QAbstractItemModel *model,
                                const QModelIndex &index) const
{
    if (!editor)
        return;
    // Typed back to what it was loaded with, the editor holds no edit: writing it would put the
    // old value over what a refresh set meanwhile. An editor without a value to compare (no
    // user property) always writes.
    const bool known = m_editors.contains(editor) && editedValue(editor).isValid();
    if (known && !holdsTyping(editor))
        return;
    storeEditor(editor, model, index);
    // What an editor commits is no longer typing of its own: the cell now holds it.
    if (m_editors.contains(editor))
        remember(editor, index);
}

bool CellDelegate::holdsTyping(const QWidget *editor) const
{
    if (!editor || !m_editors.contains(editor))
        return false;
    return editedValue(editor) != editor->property(loadedValue);
}

void CellDelegate::loadEditor(QWidget *editor, const QModelIndex &index) const
{
    QStyledItemDelegate::setEditorData(editor, index);
}

void CellDelegate::storeEditor(QWidget *editor, QAbstractItemModel *model,
                               const QModelIndex &index) const
{
    QStyledItemDelegate::setModelData(editor, model, index);
}

void CellDelegate::remember(QWidget *editor, const QModelIndex &index) const
{
    editor->setProperty(loadedValue, editedValue(editor));
    editor->setProperty(loadedCell, cellValue(index));
}
