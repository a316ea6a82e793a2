// Copyright (c) Vistrel developers
#pragma once
#include "core/fieldcheck.h"
#include "core/filesave.h"
#include "data/heldreports.h"
#include "lists/dialogstyle.h"
#include "lists/tableclipboard.h"
#include "protocols/protocol.h"

#include <QByteArray>
#include <QMap>
#include <QPointer>
#include <QStringList>
#include <QTableWidgetSelectionRange>
#include <QVector>
#include <QWidget>

#include <functional>
#include <optional>

class QTableWidget;
class QTimer;

namespace konfex {
class EditorHost;
class RequestRelay;

/// What the station and the tag editors of XML configuration mode do alike: a table whose rows
/// carry their record's id on the first cell, the clipboard and list files, the checks before
/// an enrolment and the sending of its configuration actions with a progress dialog.
class ConfigTableEditor : public QWidget
{
    Q_OBJECT
public:
    static constexpr int rowHeight = dialogstyle::tableRowHeight;

    ~ConfigTableEditor() override;

    int rowCount() const;
    /// Why a cell typed since the server's last report cannot be enrolled, naming its row and
    /// column; empty when every one can. The enrolment and the list file ask the same.
    virtual QString typedProblem() const = 0;
    /// The id a row's first cell carries; 0 when it carries none.
    int rowId(int row) const;
    /// Selects the row alone, the current cell moving into it (see celleditors::selectRow).
    void selectRow(int row);
    QTableWidgetSelectionRange selectedRange() const;

public slots:
    void blockDialog(bool bBlock);

protected:
    /// The host must outlive the editor; it may be null (no rights, no server). `boxTitle` heads
    /// the clipboard's message boxes.
    ConfigTableEditor(EditorHost *host, const QString &boxTitle, QWidget *parent);

    /// Right after setupUi: the table the rows live in.
    void useTable(QTableWidget *table);
    /// Copy, cut, delete and paste keys on `where`, working on the table.
    void addClipboardKeys(QWidget *where);
    /// Last in the constructor: the buttons are refreshed each second, Down on the last row
    /// adds a row, and a cell changed outside filling marks the table edited. A typed cell
    /// then holds its text as it travels by its column's rule (a number without the blanks
    /// around it), so that the table shows what an enrolment sends.
    void startWatching(const QVector<fieldcheck::Rule> &columnRules);

    bool eventFilter(QObject *watched, QEvent *event) override;
    /// A cell of the column as every row of the table has it, whatever made the row.
    virtual QTableWidgetItem *newCell(int column, const QString &text = QString()) const;
    /// Appends a blank row with a temporary id and moves the current cell into it.
    void appendBlankRow(const QString &firstText);
    /// Colours a row changed here and on the server since, its tool tip naming `changes`.
    void markChangedOnBothSides(int row, int columns, const QString &changes);

    /// Asks for a list file and reads it, then empties the table for it; nothing, and the table
    /// as it was, when the user keeps his unsent edits, cancels or the file cannot be read.
    std::optional<QByteArray> readListFile(const QString &title);
    /// Asks where to save a list file; ".csv" is added when missing, empty when cancelled.
    QString askSaveFileName();
    /// True when the table holds no unsent edits, or the user lets them go for `action`.
    bool mayDropEdits(const QString &action);
    /// Why a cell typed since the server's last report cannot be sent, as "Row <n>, <field>:
    /// <problem>" after the column's rule; empty when every one can. `stored` gives a row's
    /// cells as the server holds them (none for a new row), so untouched cells pass as they are.
    QString typedProblem(const QVector<fieldcheck::Rule> &rules,
                         const std::function<QStringList(int row)> &stored) const;
    /// True, after naming the row and the field, when typedProblem() finds a cell that cannot
    /// be enrolled.
    bool refuseTypedForEnrolment(const QString &title);
    /// The same check before a list file is written, and also a cell whose text the file's
    /// Latin-1 cannot hold (a text nobody typed, which the enrolment refuses too): true, after
    /// naming the row and the field, when the file must not be written.
    bool refuseTypedForFile(const QString &title);
    /// Writes a list file and tells how it went; `error` is what making `content` reported.
    void writeListFile(const QString &title, const QString &fileName, const QByteArray &content,
                       filesave::Access access, const QString &error);
    void reportErrorLines(const QString &title, const QList<int> &lines);

    /// True, after telling so, while the server still processes configuration actions.
    bool refuseWhileActionsPending();
    /// True, after telling so, without a connection to the server.
    bool refuseWithoutConnection();
    /// True, after telling so, when a field (`unfit` names it) holds text Latin-1 lacks.
    bool refuseUnfitText(const QString &title, const QString &unfit);
    /// How the relay sends an editor's configuration actions with their document under a
    /// reference (the progress dialog's); false when it did not send them.
    using ActionsRequest = bool (RequestRelay::*)(qint16 widgetRef, const QStringList &actions,
                                                  const QString &document);
    /// Sends the actions with their document and waits in the progress dialog; true when the
    /// server reported success. A request the relay refuses (the right, a character) opens no
    /// dialog: the relay says why in the event list. The server's reports that come during the
    /// wait are applied after it, once sentWasStored() has run on success.
    bool sendConfigurationActions(ActionsRequest request, const QStringList &actions,
                                  const QString &document);
    /// The server stored what the last enrolment sent: the rows as sent are no longer unsent
    /// edits, and the server's report of them is taken as it comes.
    virtual void sentWasStored() = 0;

    virtual void clearTableView() = 0;
    virtual void setWidgetsEnabled(bool enabled) = 0;
    virtual void updateButtons() = 0;
    virtual void markEdited() = 0;
    virtual bool hasUnsentEdits() const = 0;

    /// Keeps the table from sorting while rows are written, so rows stay where they are put.
    class SortingPause
    {
    public:
        explicit SortingPause(QTableWidget *table);
        ~SortingPause();
        SortingPause(const SortingPause &) = delete;
        SortingPause &operator=(const SortingPause &) = delete;

    private:
        QTableWidget *m_table;
        bool m_wasOn;
    };

    EditorHost *m_host;
    QPointer<RequestRelay> m_relay;
    qint16 m_widgetRef = 0;
    Protocol m_protocol;
    TableClipboard m_clipboard;
    bool m_filling = false;
    /// Records changed here and on the server since, by id, with the columns both changed.
    QMap<int, QString> m_serverChanges;
    /// The server's reports that came while a dialog of the editor's was open, for after it: a
    /// row's properties dialog holds them (with a Wait) until its OK is written into the table,
    /// which they are then merged with as with a typed edit.
    HeldReports m_heldReports;

private slots:
    void copy();
    void paste();
    void cut();
    void del();

private:
    /// A cell whose text Latin-1 cannot hold, or that holds a line break, named as
    /// typedProblem() names one; empty when there is none.
    QString unfitCellProblem() const;

    QString m_boxTitle;
    QTableWidget *m_table = nullptr;
    QTimer *m_buttonTimer = nullptr;
};

} // namespace konfex
