// Copyright (c) Vistrel developers
#include "ui/celldelegate.h"

#include "ui/celleditors.h"
#include "ui/dialogkeys.h"

#include <QMetaProperty>
#include <QVariant>

namespace {
/// The editor's value as it was last loaded or committed.
constexpr char loadedValue[] = "celldelegate_loaded";

/// The value an editor edits: its user property, as the view's own delegates read it.
QVariant editedValue(const QWidget *editor)
{
    const QMetaProperty property = editor->metaObject()->userProperty();
    return property.isValid() ? property.read(editor) : QVariant();
}
} // namespace

CellDelegate::CellDelegate(QObject *parent)
    : QStyledItemDelegate(parent)
{
    // What an editor commits is no longer typing of its own: the cell now holds it.
    connect(this, &QAbstractItemDelegate::commitData, this, [this](QWidget *editor) {
        if (m_editors.contains(editor))
            remember(editor);
    });
}

void CellDelegate::setEditorData(QWidget *editor, const QModelIndex &index) const
{
    if (!editor)
        return;
    const bool reload = m_editors.contains(editor);
    if (reload && holdsTyping(editor))
        return;
    loadEditor(editor, index);
    if (!reload) {
        m_editors.insert(editor);
        connect(editor, &QObject::destroyed, this, [this, editor] { m_editors.remove(editor); });
    }
    remember(editor);
    if (reload && celleditors::typingWidget(editor)->hasFocus())
        dialogkeys::selectText(editor);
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

void CellDelegate::remember(QWidget *editor) const
{
    editor->setProperty(loadedValue, editedValue(editor));
}
