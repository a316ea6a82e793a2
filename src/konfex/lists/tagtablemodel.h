// Copyright (c) Vistrel developers
#pragma once
#include "core/fieldcheck.h"
#include "lists/tagrecord.h"

#include <QAbstractTableModel>
#include <QList>
#include <QSet>
#include <QVector>

/// The tag editor's table: one row per tag record number (row n - 1 holds record n), one column
/// per tag CSV column, every cell an editable text. Cells whose text was cut to the editor's
/// 50-character limit are marked, so the cut never goes unseen.
class TagTableModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    /// Characters a loaded field and a row's DESCRIPTION keep.
    static constexpr int textLimit = 50;
    /// Marks a cell whose text was cut; true or absent.
    static constexpr int cutRole = Qt::UserRole + 1;

    explicit TagTableModel(QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

    /// Replaces every row by a blank row (RECORDNR "0", the other cells empty).
    void resetBlank(int rows);
    /// Replaces every row: the records at their places, blank rows elsewhere.
    void reset(QVector<TagRecord> rows);
    const TagRecord &tag(int row) const { return m_rows.at(row); }
    /// Writes the record into the row; the row's cut marks go.
    void setTag(int row, const TagRecord &record);
    /// Puts the server's text into a cell as it stands: a refresh, not an edit, so nothing is
    /// trimmed and `edited` is not emitted. The cell's cut mark goes.
    void setServerText(int row, int column, const QString &text);
    /// The captions of the cut cells of a row, in column order.
    QStringList cutColumns(int row) const;

    /// Reads a tag list file (Latin-1; lines end in LF or CR LF) into the rows its record
    /// numbers name. Fields longer than textLimit are cut and marked; an empty RTUNAME takes
    /// stationName. Returns the numbers of the lines with a wrong field count.
    QList<int> loadCsv(const QByteArray &bytes, const QString &stationName);

    /// A column's header text, translated.
    static QString caption(int column);
    /// What each column may hold, in column order, named by its caption: the editor checks
    /// every typed cell by it before the table is enrolled or saved, the properties dialog
    /// every typed field.
    static const QVector<fieldcheck::Rule> &rules();
    /// The rule of a record field.
    static const fieldcheck::Rule &rule(TagRecord::Field field);

signals:
    /// The user changed a cell.
    void edited();

private:
    static qint64 cellKey(int row, int column) { return qint64(row) * TagRecord::csvColumnCount + column; }

    QVector<TagRecord> m_rows;
    QSet<qint64> m_cut;
};
