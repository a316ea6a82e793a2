// Copyright (c) Vistrel developers
#pragma once
#include <QAction>
#include <QKeySequence>
#include <QString>
#include <QStringList>
#include <QVector>
#include <QWidget>

#include <utility>

class QModelIndex;
class QTableView;

namespace konfex {

/// Moves rectangular blocks of cells between a list editor's table and the system clipboard:
/// rows separated by "\n", cells by "\t", no quoting. Works on any table view, so editors whose
/// table is a view on their own model share it with those that use a QTableWidget. The owning
/// editor decides when the four operations are reachable and reads the cells afterwards.
class TableClipboard
{
public:
    /// How a paste of the wrong shape is refused.
    enum class RefusalBox { Program, Standard };
    struct Options
    {
        QString boxTitle;                     ///< title of the size-check message
        RefusalBox box = RefusalBox::Program; ///< our message box, or the toolkit's own
        bool skipFirstColumn = false;         ///< column 0 holds keys that a paste never writes
        bool keepReadOnlyCells = false;       ///< a paste or a delete leaves them as they are
    };

    TableClipboard(QTableView *table, Options options);

    /// The first selected range as a block; an empty text without a selection.
    QString selectedBlock() const;
    void copy() const;
    /// Copies the first range, then empties the cells of every selected range.
    void cut() const;
    /// Empties every selected cell; rows and columns stay.
    void del() const;
    /// Writes the clipboard's block with the first selected range as its top-left corner. One
    /// selected cell takes a block of any size, cut off at the table's edges; a larger selection
    /// must have the block's shape, else the user is told and nothing changes.
    bool paste() const;
    /// paste() with a given text instead of the clipboard's.
    bool pasteBlock(const QString &block) const;

    /// A pasted text as rows of cells. Carriage returns before line feeds and one trailing line
    /// end are dropped: a spreadsheet's rows end in "\r\n", and its last one would otherwise
    /// empty the cell below the block and leave "\r" in each row's last cell.
    static QVector<QStringList> splitBlock(const QString &block);

private:
    bool writable(const QModelIndex &cell) const;

    QTableView *m_table;
    Options m_options;
};

/// A shortcut for the key on `where`, live while it or a child has the focus.
QAction *addClipboardKey(QWidget *where, QKeySequence::StandardKey key);

/// The copy, cut, delete and paste keys on `where`, each calling the window's own slot (where
/// the window checks its rights and marks its edits).
template<typename Window>
void addClipboardKeys(QWidget *where, Window *window, void (Window::*copy)(), void (Window::*cut)(),
                      void (Window::*del)(), void (Window::*paste)())
{
    const std::pair<QKeySequence::StandardKey, void (Window::*)()> keys[] = {
        {QKeySequence::Copy, copy},
        {QKeySequence::Cut, cut},
        {QKeySequence::Delete, del},
        {QKeySequence::Paste, paste}};
    for (const auto &[key, slot] : keys)
        QObject::connect(addClipboardKey(where, key), &QAction::triggered, window, slot);
}

} // namespace konfex
