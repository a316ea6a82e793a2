// Copyright (c) Vistrel developers
#pragma once
#include "lists/ciwrecord.h"

#include <QMap>
#include <QPointer>
#include <QWidget>

#include <memory>

namespace Ui {
class CiwEditor;
}

namespace konfex {

class CiwTableModel;
class DBMemory;
class RequestRelay;
class TableClipboard;

/// The work area's page on which an administrator edits the server's CIW list (overflow
/// measuring points): a table of numbered rows, loaded from and saved to CIW CSV files, and
/// enrolled on the server after a check and a confirmation. It talks to the server through the
/// main window by slot name; the main window's answers reach it through the work area. Rows that
/// differ from the server's copy count as unsent edits.
class CIWEditor : public QWidget
{
    Q_OBJECT
public:
    /// Rows the table shows at least; a user who may see higher stations gets more.
    static constexpr int defaultRowCount = 999;

    /// The relay sends the requests; store gives the rights, the user and the stations.
    CIWEditor(RequestRelay *relay, const DBMemory *store, QWidget *parent = nullptr);
    ~CIWEditor() override;

    CiwTableModel *model() const { return m_model; }
    const QMap<int, CiwRecord> &serverCopy() const { return m_serverCopy; }
    int defaultRows() const { return m_rowCount; }
    /// True while a row differs from the server's copy.
    bool hasUnsentEdits() const;

public slots:
    /// Rebuilds the table from the server's copy.
    void resetTableView();
    /// The reload button: the server's copy, once the user lets unsent edits go.
    void reloadTable();
    /// Rebuilds the table with empty rows.
    void clearTableView();
    void copy();
    void cut();
    void del();
    void paste();
    /// Loads a CIW CSV file into the table.
    void Openen();
    /// Saves the table's rows as a CIW CSV file.
    void Bewaren();
    /// Checks the table against the server's copy and enrols it after a confirmation.
    void Doorvoeren();
    void responseSaveCiwInfo(QString fileName, qint16 iStatus);
    /// Takes over the list the server sent (answer 257); asks first when edits would be lost.
    void responseCIWInfo(qint16 icompressie, QByteArray baCIWInfo);

private:
    bool mayWrite() const;
    void fillTable(int rowCount, const QMap<int, CiwRecord> &records);
    void resizeColumns();
    void updateUnsentMark();
    void askServerList();
    /// The link went before the save's answer: what it sent is an unsent edit again, as after
    /// a refused save, and the save can be made again.
    void forgetSentRows();

    std::unique_ptr<Ui::CiwEditor> m_ui;
    QPointer<RequestRelay> m_relay;
    QPointer<const DBMemory> m_store;
    CiwTableModel *m_model;
    std::unique_ptr<TableClipboard> m_clipboard;
    int m_rowCount = defaultRowCount;
    QMap<int, CiwRecord> m_serverCopy;
    /// The rows of the last save sent, by record number, until the server answers it.
    QMap<int, CiwRecord> m_sentRows;
};

} // namespace konfex
