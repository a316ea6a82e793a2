// Copyright (c) Vistrel developers
// The alarm list: the operator's actions on the alarms (context menu, acknowledge, delete, go
// to station, export and print).
#include "alarms/smartalarmwidget.h"

#include "alarms/alarmcontextmenu.h"
#include "alarms/alarmlistmodel.h"
#include "alarms/logging.h"
#include "data/dbmemory.h"
#include "host/displayhost.h"
#include "lists/modelcsvwriter.h"
#include "net/tcpclient.h"
#include "ui/qmymessagebox.h"
#include "ui_smartalarmwidget.h"

#include <QHeaderView>
#include <QMenu>
#include <QTimer>

#include <algorithm>
#include <utility>

namespace {

// Base for reading state numbers and for writing the station reference number.
constexpr int decimal = 10;
/// Columns the print and the export leave out: the state as sent and the reference.
constexpr int hiddenTailColumns = 2;
/// The widest a column is printed (pixels of the view).
constexpr int widestPrintedColumn = 250;

// Gives the state as words from the number kept under UserRole. exportRows hands it to the CSV
// writer for the status column.
QString stateTextOf(const QModelIndex &index)
{
    return AlarmListModel::stateText(index.data(Qt::UserRole).toInt());
}

// Dropped counts as well as Active: an alarm can drop before anyone has acknowledged it. Text that
// is not a number reads as 0.
bool isUnacknowledged(const QString &stateText)
{
    const int state = stateText.toInt(nullptr, decimal);
    return state == AlarmRow::Active || state == AlarmRow::Dropped;
}

} // namespace

// The rights are read once, when the menu is built. Acknowledge, delete and go to station check
// again for the window's station when they run.
void SmartAlarmWidget::setUpContextMenu()
{
    AlarmContextMenu::Rights rights;
    if (m_memory) {
        rights.acknowledge = m_memory->hasPrivilege(Privilege::AcknowledgeAlarms, Access::Write);
        rights.remove = m_memory->hasPrivilege(Privilege::DeleteAlarms, Access::Write);
        rights.goToStation = m_memory->hasPrivilege(Privilege::StationPictures, Access::Read);
    }
    m_contextMenu = new AlarmContextMenu(m_ui->tableView, rights);
    using Entry = AlarmContextMenu::Entry;
    // Each entry is paired with its slot. None of them takes an argument, so the checked flag of
    // triggered is dropped.
    const struct
    {
        Entry entry;
        void (SmartAlarmWidget::*slot)();
    } entries[] = {
        {Entry::Add, &SmartAlarmWidget::addToFilter},
        {Entry::Exclude, &SmartAlarmWidget::excludeFromFilter},
        {Entry::Remove, &SmartAlarmWidget::removeFromFilter},
        {Entry::Reset, &SmartAlarmWidget::resetFilter},
        {Entry::GoToStation, &SmartAlarmWidget::gotoStation},
        {Entry::Delete, &SmartAlarmWidget::deleteAlarms},
        {Entry::Acknowledge, &SmartAlarmWidget::ackAlarms},
    };
    for (const auto &item : entries)
        connect(m_contextMenu->action(item.entry), &QAction::triggered, this, item.slot);
    // exec blocks in its own event loop until the menu closes, so timers and answers keep arriving
    // while showAlarmContextMenu waits.
    m_menuRunner = [](QMenu &menu, const QPoint &position) { menu.exec(position); };
}

// Counts only rows selected across all columns. The selection model promises no order, so the rows
// are sorted: the removals walk them backwards and gotoStation takes the first as the topmost.
QVector<int> SmartAlarmWidget::selectedRows() const
{
    QVector<int> rows;
    const QItemSelectionModel *selection = m_ui->tableView->selectionModel();
    if (!selection)
        return rows;
    const QModelIndexList indexes = selection->selectedRows();
    rows.reserve(indexes.size());
    for (const QModelIndex &index : indexes)
        rows.append(index.row());
    std::sort(rows.begin(), rows.end());
    return rows;
}

// Feeds both the menu's preparation and the choice between singular and plural in the questions.
SmartAlarmWidget::SelectionCount SmartAlarmWidget::countSelection() const
{
    SelectionCount count;
    const QVector<int> rows = selectedRows();
    count.selected = rows.size();
    for (const int row : rows) {
        if (isUnacknowledged(m_model->row(row).stateText))
            ++count.unacknowledged;
    }
    return count;
}

// `pos` is in viewport coordinates. While the menu is open, m_menuOpen marks that answers for
// print or export have to wait in m_heldAnswers; they are applied once it closes.
void SmartAlarmWidget::showAlarmContextMenu(const QPoint &pos)
{
    QTableView *table = m_ui->tableView;
    const QModelIndex cell = table->indexAt(pos);
    // Outside any cell the index is invalid and both become -1.
    m_contextRow = cell.row();
    m_contextColumn = cell.column();
    const SelectionCount count = countSelection();
    m_contextMenu->prepare(count.selected, count.unacknowledged,
                           m_contextColumn == AlarmListModel::StampColumn);
    m_menuOpen = true;
    // The widget can be destroyed while the menu's event loop runs; without this guard the lines
    // after it would write to freed members.
    const QPointer<SmartAlarmWidget> alive(this);
    m_menuRunner(*m_contextMenu->menu(), table->viewport()->mapToGlobal(pos));
    if (!alive)
        return;
    m_menuOpen = false;
    // Queued, so this handler returns to the event loop before the held answers are worked off.
    if (!m_heldAnswers.isEmpty())
        QMetaObject::invokeMethod(this, &SmartAlarmWidget::applyHeldAnswers, Qt::QueuedConnection);
}

// Without a store nobody has the right. The boxes block while events go on, so the widget may be
// gone on return; callers must check that before touching a member.
bool SmartAlarmWidget::confirmAction(Privilege privilege, const QString &refusal,
                                     const QString &question)
{
    if (!m_memory || !m_memory->hasStationPrivilege(privilege, Access::Write, m_stationNumber)) {
        QMyMessageBox::warning(this, tr("Vistrel"), refusal);
        return false;
    }
    return QMyMessageBox::question(this, tr("Vistrel"), question,
                                   QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
}

// The index is ignored: the whole selection is acknowledged, not just the given row.
void SmartAlarmWidget::ackAlarm(const QModelIndex &)
{
    ackAlarms();
}

// Asks first, then updates the table at once and posts the setpoints to the main window. With an
// Active, a Dropped and an already acknowledged alarm selected, the first is marked, the second
// removed and the third skipped, and two setpoints go out.
void SmartAlarmWidget::ackAlarms()
{
    const QPointer<SmartAlarmWidget> alive(this);
    const QString question = countSelection().unacknowledged == 1
                                 ? tr("Are you sure you want to acknowledge this alarm?")
                                 : tr("Are you sure you want to acknowledge these alarms?");
    if (!confirmAction(Privilege::AcknowledgeAlarms, tr("You are not authorized to send setpoints"),
                       question) ||
        !alive)
        return;

    // The selection as it stands now: answers that came while the box was open kept it.
    const QVector<int> rows = selectedRows();
    // The row numbers are already copied, so the selection can go before the rows change.
    m_ui->tableView->clearSelection();
    QStringList items;
    // Collected rather than removed in the loop, because each removal would shift the row numbers
    // still to come.
    QVector<int> dropped;
    for (const int row : rows) {
        const AlarmRow &alarm = m_model->row(row);
        const int state = alarm.stateText.toInt(nullptr, decimal);
        if (state != AlarmRow::Active && state != AlarmRow::Dropped)
            continue;
        // One setpoint is the alarm's reference, a bar and the value 1.
        items.append(alarm.reference + QLatin1String("|1"));
        if (state == AlarmRow::Active)
            m_model->acknowledge(row);
        else
            dropped.append(row);
    }
    // An acknowledged alarm that has dropped is done with: it leaves the list.
    for (auto row = dropped.crbegin(); row != dropped.crend(); ++row)
        m_model->removeRows(*row, 1);
    if (items.isEmpty() || !m_mainWindow)
        return;
    qCInfo(lcAlarmList) << "acknowledging" << items.size() << "alarms";
    // Items and station are captured by value, so the posted call does not reach back into this
    // widget.
    DisplayHost::post(m_mainWindow, [items, station = m_stationNumber](DisplayHost &host) {
        host.sendSetpoints(items, int(Privilege::AcknowledgeAlarms), station);
    });
}

// Takes the rows out of the table first, then sends their references to the server as one list.
void SmartAlarmWidget::deleteAlarms()
{
    const QPointer<SmartAlarmWidget> alive(this);
    const QString question = countSelection().selected == 1
                                 ? tr("Are you sure you want to delete this alarm?")
                                 : tr("Are you sure you want to delete these alarms?");
    if (!confirmAction(Privilege::DeleteAlarms, tr("You are not authorized to delete alarms"),
                       question) ||
        !alive)
        return;

    const QVector<int> rows = selectedRows();
    m_ui->tableView->clearSelection();
    // All references are read before the first removal, since removing rows renumbers those below.
    QStringList references;
    for (const int row : rows)
        references.append(m_model->row(row).reference);
    // From the bottom up: with rows 2 and 5, removing 5 leaves 2 in place, while removing 2 first
    // would turn 5 into 4.
    for (auto row = rows.crbegin(); row != rows.crend(); ++row)
        m_model->removeRows(*row, 1);
    TcpClient *client = m_registration.client();
    if (references.isEmpty() || !client)
        return;

    // Level 0 sends the list as plain text. The level travels with the command, so the receiver
    // can tell which form it has.
    const qint16 level = compressionLevel(-1);
    // References A and B become "A;B". A character outside Latin-1 would not survive the
    // conversion.
    const QByteArray plain = references.join(QLatin1Char(';')).toLatin1();
    const QByteArray payload = level == 0 ? plain : qCompress(plain, level);
    const qint16 widgetRef = m_registration.widgetRef();
    // confirmAction has already refused when there is no store, so m_memory needs no test here.
    const quint16 userId = m_memory->userId();
    qCInfo(lcAlarmList) << "deleting" << references.size() << "alarms";
    // Queued, so the command runs from the event loop of the client's own thread. Everything it
    // needs is captured by value, and Qt drops the call if the client is destroyed first.
    QMetaObject::invokeMethod(
        client,
        [client, widgetRef, userId, level, payload] {
            client->commandDeleteAlarm(widgetRef, userId, quint16(level), payload);
        },
        Qt::QueuedConnection);
}

// Opens the picture of the topmost selected alarm's station. Missing rights, an empty selection or
// a station without a picture end it silently.
void SmartAlarmWidget::gotoStation()
{
    if (!m_memory ||
        !m_memory->hasStationPrivilege(Privilege::StationPictures, Access::Read, m_stationNumber))
        return;
    const QVector<int> rows = selectedRows();
    if (rows.isEmpty())
        return;
    // The row may hold the bare name or the combo's form: reference number 7 and name North give
    // "007 North". Both are compared, and the first matching station ends the search.
    const QString shown = m_model->row(rows.first()).station;
    constexpr int stationDigits = 3;
    const QMap<QString, StationEntry> &stations = m_memory->stations();
    for (const StationEntry &entry : stations) {
        const QString text =
            entry.referenceNumber() > 0 && !entry.name().isEmpty()
                ? QStringLiteral("%1 %2")
                      .arg(entry.referenceNumber(), stationDigits, decimal, QLatin1Char('0'))
                      .arg(entry.name())
                : entry.name();
        // The table shows a known station by its name alone.
        if (text != shown && entry.name() != shown)
            continue;
        const int number = entry.numberValue();
        if (number < 1)
            return;
        // Only the part of the station's first list entry before the bar is used: "main|x" for
        // station 12 opens "MAIN#12". An empty list yields an empty string, which has no bar and
        // so opens nothing.
        const QString picture = m_memory->station(QString::number(number)).firstList().value(0);
        const int separator = picture.indexOf(QLatin1Char('|'));
        if (separator < 0)
            return;
        const QString toOpen =
            picture.left(separator).toUpper() + QLatin1Char('#') + QString::number(number);
        DisplayHost::post(m_mainWindow, [toOpen](DisplayHost &host) { host.openPicture(toOpen); });
        return;
    }
}

// The widget is the call's context: if it is destroyed before the box is due, Qt drops the call.
void SmartAlarmWidget::tellLater(const QString &text)
{
    // Export answers come straight from the answer reader: no box inside it.
    QMetaObject::invokeMethod(
        this, [this, text] { QMyMessageBox::warning(this, tr("Vistrel"), text); },
        Qt::QueuedConnection);
}

void SmartAlarmWidget::exportRows(QVector<AlarmRow> rows)
{
    // Takes the path and empties the member, so a failed export leaves no old path behind either.
    const QString path = std::exchange(m_exportFile, QString());
    // A model of its own, so the page on screen stays untouched.
    AlarmListModel alarms;
    alarms.setRows(std::move(rows));
    // The columns as the table shows them, up to the hidden state and reference.
    const QHeaderView *header = m_ui->tableView->horizontalHeader();
    QVector<int> columns;
    // Walks visual positions, so columns the user has moved are written in their new order. This
    // relies on the two left-out columns standing last. Hidden sections are not tested for, unlike
    // in printRows.
    for (int visual = 0; visual < AlarmListModel::ColumnCount - hiddenTailColumns; ++visual)
        columns.append(header->logicalIndex(visual));
    ModelCsvWriter writer(alarms, columns);
    writer.setCellText(AlarmListModel::StatusColumn, &stateTextOf);
    QString error;
    if (!writer.write(path, &error)) {
        qCWarning(lcAlarmList) << "alarms not exported";
        tellLater(tr("The alarms were not exported. %1").arg(error));
        return;
    }
    qCInfo(lcAlarmList) << alarms.rowCount() << "alarms exported";
}

// Fills a model of its own like exportRows, but keeps the model's column order and drops the
// columns in the user's hidden list. Without a store none count as hidden.
void SmartAlarmWidget::printRows(QVector<AlarmRow> rows)
{
    AlarmListModel alarms;
    alarms.setRows(std::move(rows));
    alarms.setStateTextShown(true);
    // Every column the user hides stays off the paper, and so do the state and reference.
    const QSet<int> hidden =
        m_memory ? columnNumbers(m_memory->user().hiddenAlarmColumns()) : QSet<int>();
    QVector<int> columns;
    for (int column = 0; column < AlarmListModel::ColumnCount - hiddenTailColumns; ++column) {
        if (!hidden.contains(column))
            columns.append(column);
    }
    alarms.setPresentedColumns(columns);
    printTable(alarms, widestPrintedColumn, tr("AlarmList"));
}
