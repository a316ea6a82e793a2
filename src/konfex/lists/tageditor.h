// Copyright (c) Vistrel developers
#pragma once
#include "data/heldreports.h"
#include "lists/tagrecord.h"

#include <QList>
#include <QPointer>
#include <QVector>
#include <QWidget>

#include <memory>

class QModelIndex;
class TagTableModel;
namespace Ui {
class TagEditor;
}
namespace konfex {
class RequestRelay;
class TableClipboard;
} // namespace konfex

/// The spreadsheet of one station's tags: one row per tag record number, one column per tag CSV
/// column. Reloads the server's list, loads and saves tag list files, copies and pastes blocks,
/// opens the properties dialog on a row and enrols the whole table on the server.
class TagEditor : public QWidget
{
    Q_OBJECT
public:
    /// Rows of a fresh table; a tag of a higher number makes the table longer.
    static constexpr int defaultRowLimit = 1024;

    /// The relay answers the rights and pending-actions questions, tells when they change and
    /// sends the enrolment; null sends nothing.
    TagEditor(const QList<TagRecord> &tags, int stationNumber, const QString &stationName,
              konfex::RequestRelay *relay, QWidget *parent);
    ~TagEditor() override;

    /// The row's cells as a record, DESCRIPTION cut to 50 characters (descriptionCut tells);
    /// false beyond the table.
    bool getTag(int row, TagRecord &record, bool *descriptionCut = nullptr) const;
    void setTag(int row, const TagRecord &record);
    /// The first free row (RECORDNR empty or not a number above 0) from start on, below the
    /// row limit.
    bool findFreeRow(int &row, int start) const;
    void selectRow(int row);
    int rowLimit() const { return m_rowLimit; }
    TagTableModel *model() const { return m_model; }
    /// The station's tags as the server now holds them: they become the list the enrolment
    /// compares with. Cells the user changed and has not sent stay as typed; every other cell
    /// shows the server's text. While the properties dialog is open it waits until it closes.
    void setServerTags(const QList<TagRecord> &tags);

signals:
    /// The table differs from what was loaded or sent (true), or holds nothing unsent (false).
    void unsentEditsChanged(bool unsent);

private slots:
    void resetTableView();
    /// The Refresh button: asks before it drops unsent edits or shows the list of before an
    /// enrolment.
    void reloadTable();
    void clearTableView();
    void copy();
    void paste();
    void cut();
    void del();
    void Openen();
    void Bewaren();
    void Doorvoeren();
    void itemDoubleClicked(const QModelIndex &index);
    void updateButtons();

private:
    bool hasWriteRight() const;
    /// Why a cell typed since the list was loaded cannot be written, as "Row <n>, <column>:
    /// <problem>"; empty when every one can.
    QString typedProblem() const;
    bool actionsPending() const;
    void sizeColumns();
    void setUnsent(bool unsent);
    /// The link went before the server's list followed an enrolment: what it sent may never
    /// have reached the server, so the table's differences from the last list are unsent edits
    /// again, as after a refused enrolment.
    void forgetEnrolment();
    void lock();
    /// The table of a tag list: each tag in the row of its number, blank rows elsewhere, at
    /// least rowLimit rows (which grows with a longer list).
    QVector<TagRecord> tableOf(const QList<TagRecord> &tags);

    std::unique_ptr<Ui::TagEditor> m_ui;
    QList<TagRecord> m_tags;
    int m_stationNumber;
    QString m_stationName;
    QPointer<konfex::RequestRelay> m_relay;
    int m_rowLimit = defaultRowLimit;
    TagTableModel *m_model;
    std::unique_ptr<konfex::TableClipboard> m_clipboard;
    bool m_unsent = false;
    /// An enrolment went out since the list was loaded: m_tags no longer shows the server.
    bool m_enrolledSinceLoad = false;
    /// The table as that enrolment sent it: what the next list of the server is merged over.
    QVector<TagRecord> m_sentTable;
    /// Lists of the server that came while the properties dialog was open.
    konfex::HeldReports m_heldReports;
};
