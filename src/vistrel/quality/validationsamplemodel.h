// Copyright (c) Vistrel developers
#pragma once
#include "quality/validationanswer.h"

#include <QAbstractTableModel>
#include <QDateTime>
#include <QVector>

/// The sample table of the validation window: one row per sample of the shown collection, with
/// its rule flags and its correction. The correction columns keep what the server sent beside
/// what the operator made of it (the user role), so that a row knows whether it changed. The
/// model shares the samples it was given and keeps a small record a row that points at its
/// sample; cell texts, flags and corrections are made when asked for, and only corrected rows
/// hold a correction of their own, so a week of one-second values opens at once. Sorting
/// reorders the rows whole.
class ValidationSampleModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    enum Column {
        StampColumn,
        ValueColumn,
        MinColumn,
        MaxColumn,
        PosDeltaColumn,
        NegDeltaColumn,
        CorrectedColumn,
        UserColumn,
        OperationColumn,
        CommentColumn,
        ColumnCount
    };
    /// The operator's correction of one row.
    struct Correction
    {
        QString value;
        QString user;
        QString operation;
        QString comment;
    };

    explicit ValidationSampleModel(QObject *parent = nullptr);

    /// Replaces the rows by the samples, in ascending stamp order; a sample without an
    /// operation shows no correction and "-" as its user.
    void setSamples(const validationanswer::Samples &samples);
    void clear();
    /// Decimals of the value columns (below 0: as sent).
    void setDecimals(int decimals);
    int decimals() const { return m_decimals; }

    QDateTime stamp(int row) const { return m_rows.at(row).sample->stamp; }
    /// The measured value as the table shows it.
    QString shownValue(int row) const;
    Correction correction(int row) const;
    /// What the server sent for the row.
    Correction serverCorrection(int row) const { return sentCorrection(*m_rows.at(row).sample); }
    /// Writes the operator's correction; `marked` shows the row as changed.
    void setCorrection(int row, const Correction &correction, bool marked);
    /// True when the corrected value or the comment differs from what the server sent.
    bool isChanged(int row) const;
    /// Whether any row holds a correction not sent.
    bool hasChanges() const;

    /// `formatValue` of the validation window: decimals 1 or more read the text as a float,
    /// 0 as a double, in the C locale; a text that is no number reads as 0; below 0 the text
    /// stays as it is.
    static QString formatValue(const QString &value, int decimals);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;

private:
    struct Row
    {
        const ValidationSample *sample = nullptr; ///< in m_samples
        int edit = -1; ///< index in m_edits; below 0 the row shows what the server sent
        bool marked = false;
    };
    static Correction sentCorrection(const ValidationSample &sample);
    static bool isViolated(const ValidationSample &sample, int column);
    const Correction &editedCorrection(const Row &row, Correction &sent) const;
    QString cellText(const Row &row, int column) const;
    static QString correctionText(const Correction &correction, int column);

    /// Shared with the caller: the rows point into it.
    validationanswer::Samples m_samples;
    QVector<Row> m_rows;
    QVector<Correction> m_edits;
    int m_decimals = 0;
};
