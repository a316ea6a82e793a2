// Copyright (c) Vistrel developers
#pragma once
#include "users/usertablelayout.h"

#include <QAbstractTableModel>
#include <QHash>
#include <QVector>

namespace konfex {

/// The user editor's table: one row per user id (row r holds id r + 1 until sorted), the cells
/// of `UserTableLayout`. Rows are identified by the id they carry, never by position. A row
/// remembers whether the user edited it since the server's copy was last written into it, and
/// whether the server refused it at the last enrolment; empty rows cost no cells.
class UserTableModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    enum Role {
        /// The row's user id, on every cell.
        UserIdRole = Qt::UserRole,
        /// True for a row the server refused at the last enrolment.
        RefusedRole = Qt::UserRole + 1,
    };

    explicit UserTableModel(QObject *parent = nullptr);

    const UserTableLayout &layout() const { return m_layout; }
    /// A table for reading only: no cell is editable or checkable.
    void setReadOnly(bool readOnly) { m_readOnly = readOnly; }
    /// Empty rows for ids 1 to `rows` in the given layout.
    void reset(const UserTableLayout &layout, int rows);
    /// The table of the server's users: at least `minimumRows` rows, more when an id is higher,
    /// each user in the row of its id, ordered on the user names. No row holds edits.
    void build(const UserTableLayout &layout, const QMap<quint16, UserRecord> &users,
               int minimumRows, Qt::SortOrder order);
    /// Adds empty rows up to `rows`, each carrying its position + 1 as id.
    void growTo(int rows);

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

    /// The row carrying the id; -1 when none does.
    int rowOfId(int id) const { return m_rowOfId.value(id, -1); }
    int idOfRow(int row) const;
    QString cell(int row, int column) const;
    /// Every cell of the row, the sort key first; empty for a row that does not exist.
    QVector<QString> rowCells(int row) const;
    bool isChecked(int row, int column) const
    {
        return cell(row, column) == UserTableLayout::checkedText();
    }
    /// A row no user was written into and no edit touched.
    bool isEmptyRow(int row) const;

    /// Writes the server's record into the row that carries its id; false when no row does.
    /// The row then holds no edits.
    bool fillUser(const UserRecord &record);
    /// Another window changed the user: a row without edits shows the new copy (as `fillUser`),
    /// an edited one keeps its edits over it, its other cells take the new values, and it is
    /// marked as changed on the server. False when no row carries the id.
    bool mergeServerUser(const UserRecord &record);
    /// For a row changed here and on the server since: each column in which the row differs
    /// from the server's newest copy, with both values; else empty.
    QString serverDifferences(int row) const;
    bool isChangedOnServer(int row) const;

    /// Writes a row's cells as an edit of the user (a file line); `locked` locks the privilege
    /// cells as following the account type does.
    void setRowCells(int row, const QVector<QString> &cells, bool locked);
    /// Reads the row into the record (id first); false for a row that does not exist.
    bool readRow(int row, UserRecord &record) const;
    /// Reads the row over the server's copy of its user: a row nobody edited gives that copy
    /// unchanged, an edited one changes only the fields of the cells that now differ from what
    /// the row showed when the server's copy filled it (or from what `shown` shows). False for
    /// a row that does not exist.
    bool readRowOver(int row, const UserRecord &shown, UserRecord &record) const;

    /// "<column>: <reason>" for the first cell of the row typed since the server's copy filled
    /// it (every cell that differs from an empty row's, for a new user) whose text cannot travel
    /// in the user record; empty when there is none.
    /// With `toFile` a choice text the lists do not know passes: the user list file carries
    /// it as it stands, and its reader reads it back.
    QString typedProblem(int row, bool toFile = false) const;

    /// Applies the account type's levels to the row's privilege cells and locks them, or
    /// unlocks them (texts stay) when `follow` is false.
    void applyAccountType(int row, const QString &typeName, bool follow);
    /// Orders the rows on their sort key; ids stay with their rows.
    void sortByName(Qt::SortOrder order);

    /// The row follows its account type: its privilege cells are locked.
    bool isLocked(int row) const
    {
        return row >= 0 && row < m_rows.size() && m_rows.at(row).locked;
    }
    bool hasEdits() const { return m_editedCount > 0; }
    bool isEdited(int row) const;
    /// Marks the row as holding an edit (a server user a loaded file left out).
    void markEdited(int row);
    /// The row holds what the server holds after all.
    void markClean(int row);
    /// Marks the row of the id as refused by the server: edited, and shown so.
    void markRefused(int id);
    bool isRefused(int row) const;

signals:
    /// The table started or stopped holding edits the server has not confirmed.
    void editsChanged(bool edited);

private:
    struct Row
    {
        int id = 0;
        /// Empty for a row that holds nothing: the layout's empty cells.
        QVector<QString> cells;
        /// The cells as the server's copy last filled them; empty when none did.
        QVector<QString> shownCells;
        bool locked = false;
        bool edited = false;
        bool refused = false;
        bool changedOnServer = false;
    };

    void sortRows(Qt::SortOrder order);
    Row &materialised(int row);
    void setEdited(Row &row, bool edited);
    void rebuildIdIndex();
    void emitRowChanged(int row);

    UserTableLayout m_layout;
    QVector<QString> m_emptyCells;
    QVector<Row> m_rows;
    QHash<int, int> m_rowOfId;
    int m_editedCount = 0;
    bool m_readOnly = false;
};

} // namespace konfex
