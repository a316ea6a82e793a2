// Copyright (c) Vistrel developers
#pragma once
#include "data/stationrecord.h"

#include <QAbstractTableModel>
#include <QMap>
#include <QStringList>
#include <QVector>

/// The station list editor's table: one row per station number (row r is station r + 1), one
/// text per column of the station line. Rows that hold no station cost no cells, so a table of
/// 65,535 rows opens at once. It also knows which rows hold edits that the server has not
/// confirmed, measured against the server's stations it was last given, so that nothing the
/// user typed is overwritten or dropped unasked.
class StationListModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    enum Column {
        RecordNumberColumn = 0,
        NameColumn = 1,
        RtuIdColumn = 2,
        ProtocolColumn = 5,
        PasswordColumn = 20,
        TemplateColumn = 21,
        GroupColumn = 22,
        LatitudeColumn = 24,
        LongitudeColumn = 25,
        ColumnCount = 38,
    };
    /// The two header texts of the last two columns: after a reload, after a clear.
    enum class HeaderVariant { Reset, Clear };
    enum Role {
        /// True for a cell that holds a password: shown masked, edited with password echo.
        SecretRole = Qt::UserRole + 1,
    };
    /// What a row holds beyond its cells.
    enum class RowState {
        Stored,          ///< as the server holds it
        Edited,          ///< changed by the user, not yet enrolled
        Sent,            ///< enrolled; the server's answer rewrites it
        ChangedOnServer, ///< edited, and the server has since changed the station
        NotStored,       ///< enrolled, but the server's station came back without the change
    };

    explicit StationListModel(QObject *parent = nullptr);

    /// The table of the server's stations: `rowCount` rows, those of stations beyond it left out.
    void reset(int rowCount, const QMap<int, StationRecord> &stations);
    /// Empty rows, measured against the server's stations (a cleared station row is an edit).
    void clear(int rowCount, const QMap<int, StationRecord> &stations);

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

    HeaderVariant headerVariant() const { return m_headerVariant; }
    /// The column headers in column order, as a saved file carries them.
    QStringList headerTexts() const;

    QString cell(int row, int column) const;
    /// A row that holds no station and was never written: "0" and empty texts.
    bool isUntouchedBlankRow(int row) const { return m_rows.value(row).isEmpty(); }
    /// The 38 texts of a row; an empty row gives "0" and empty texts.
    QStringList rowCells(int row) const;
    /// Replaces a row's texts as an edit of the user (fewer texts leave the rest as they are).
    /// Numbers and times are kept without the blanks around them, as their check reads them.
    void setRowCells(int row, const QStringList &cells);
    /// False when the row does not exist; otherwise the row read into `record`.
    bool rowToRecord(int row, StationRecord &record) const;
    /// Writes the row from a record, as an edit of the user.
    void writeRecordToRow(int row, const StationRecord &record);

    /// The server reports the station of a row anew (null: removed). A row with edits the user
    /// has not enrolled keeps them and is marked as changed on the server; false then. Its
    /// columns the user did not change take the server's new values.
    bool refreshRow(int row, const StationRecord *record);
    /// For a row changed here and on the server since: each column that differs, with the
    /// user's value and the server's ("CITY: yours "A", the server's "B""); else empty.
    QString serverDifferences(int row) const;

    RowState rowState(int row) const;
    /// Rows whose edits the server has not confirmed, sent or not, in row order.
    QVector<int> unsentRows() const;
    bool hasUnsentEdits() const { return m_unsentCount > 0; }
    /// The rows were enrolled: the server's answer may now rewrite them.
    void markSent(const QVector<int> &rows);
    /// The link went before the server answered: the sent rows are edits not yet enrolled
    /// again, as a refused enrolment leaves them.
    void forgetSent();

    /// A record as the table shows it, and back: the RTU ID column packs the plant number with
    /// the type, node number or password.
    static QStringList cellsOf(const StationRecord &record);
    static StationRecord recordOf(const QStringList &cells);
    static QString rtuIdCell(const StationRecord &record);
    /// Reads an RTU ID cell into the record, by the record's protocol.
    static void readRtuIdCell(const QString &text, StationRecord &record);
    /// Whether the RTU ID cell's suffix is a password for that protocol.
    static bool rtuIdSuffixIsPassword(const QString &protocol);
    /// The fixed text shown in place of a password.
    static QString mask();
    /// The characters of a long text a column is made wide for; the view elides the rest.
    static constexpr int shownTextLength = 50;

signals:
    /// The table started or stopped holding unsent edits.
    void unsentEditsChanged(bool unsent);

private:
    enum RowFlag : quint8 {
        EditedFlag = 1,
        SentFlag = 2,
        ChangedOnServerFlag = 4,
        NotStoredFlag = 8
    };

    QStringList baselineCells(int row) const;
    void setBlank(int rowCount);
    /// Compares the row with the server's and keeps the flags and the count in step.
    void updateEdited(int row);
    void setFlags(int row, quint8 flags);
    bool isSecret(int row, int column) const;
    QString shownText(int row, int column) const;

    /// An empty vector is an empty row.
    QVector<QStringList> m_rows;
    QVector<quint8> m_flags;
    /// The server's stations the edits are measured against.
    QMap<int, StationRecord> m_server;
    int m_unsentCount = 0;
    HeaderVariant m_headerVariant = HeaderVariant::Reset;
};
