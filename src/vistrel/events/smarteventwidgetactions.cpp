// Copyright (c) Vistrel developers
// The event list: the context menu, comments, user events, categories, print and export.
#include "events/smarteventwidget.h"

#include "core/clock.h"
#include "data/dbmemory.h"
#include "events/addsmarteventwidget.h"
#include "events/eventlistmodel.h"
#include "events/eventrequests.h"
#include "events/logging.h"
#include "events/smarteventproperties.h"
#include "lists/modelcsvwriter.h"
#include "net/tcpclient.h"
#include "ui/prompter.h"
#include "ui/qmymessagebox.h"
#include "ui_smarteventwidget.h"
#include "wire/compression.h"

#include <QHeaderView>
#include <QMenu>
#include <QSet>

#include <utility>

namespace {

// Handles what the operator does from the event table and the answers the server gives.
// Context-menu actions work on one remembered cell, either passing its text to the filter fields
// or opening the properties dialog. Comments and user events are gathered in a dialog, sent over
// the link, and followed by a fresh list request once the server has answered without an error.
// Dialogs and message boxes let other events run, so window members are read before them or after
// a check that the window still exists. Print and export each fill a temporary model of their own,
// so the table on screen stays as it is.
constexpr int decimalBase = 10;
constexpr int threeDigits = 3;
/// The widest a column is printed (pixels of the view).
constexpr int widestEventColumn = 250;
/// The status codes of a category save (answer 352).
constexpr qint16 fileError = -2;
constexpr qint16 dataError = -1;
// Separates the fields of a user event's text, the names in the category list, and the groups from
// the rest of a station text.
const QChar fieldBar = QLatin1Char('|');

} // namespace

// Needs the table from the form to exist already, because the menu becomes its child. The actions
// belong to the window; adding them to the menu does not pass on ownership.
void SmartEventWidget::createActions()
{
    m_addAction = new QAction(tr("Add to filter"), this);
    m_excludeAction = new QAction(tr("Exclude from filter"), this);
    m_removeAction = new QAction(tr("Remove from filter"), this);
    m_resetAction = new QAction(tr("reset filter"), this);
    m_propertiesAction = new QAction(tr("Properties"), this);
    connect(m_addAction, &QAction::triggered, this, &SmartEventWidget::addToFilter);
    connect(m_excludeAction, &QAction::triggered, this, &SmartEventWidget::excludeFromFilter);
    connect(m_removeAction, &QAction::triggered, this, &SmartEventWidget::removeFromFilter);
    connect(m_resetAction, &QAction::triggered, this, &SmartEventWidget::resetFilter);
    connect(m_propertiesAction, &QAction::triggered, this, &SmartEventWidget::eventProperties);
    m_contextMenu = new QMenu(m_ui->tableView);
    m_contextMenu->addActions({m_addAction, m_excludeAction, m_removeAction, m_resetAction});
    m_contextMenu->addSeparator();
    m_contextMenu->addAction(m_propertiesAction);
    // Showing the menu goes through a replaceable callable. This one blocks until the menu closes,
    // so a chosen action runs before showEventContextMenu returns.
    m_menuRunner = [](QMenu &menu, const QPoint &position) { menu.exec(position); };
}

void SmartEventWidget::showEventContextMenu(const QPoint &pos)
{
    QTableView *table = m_ui->tableView;
    const QModelIndex cell = table->indexAt(pos);
    // The cell is kept as it is now: a page that arrives while the menu is open does not
    // change what its actions take.
    m_contextCell.reset();
    // Over empty space the cell stays unset. The actions that read it then do nothing, while
    // resetting the filter still works.
    if (cell.isValid())
        m_contextCell = ContextCell{cell.column(), m_model->row(cell.row())};
    // The stamp column can be added to the filter but not excluded. The other columns allow both.
    m_excludeAction->setEnabled(cell.column() != EventListModel::StampColumn);
    m_menuRunner(*m_contextMenu, table->viewport()->mapToGlobal(pos));
}

void SmartEventWidget::addToFilter()
{
    if (m_contextCell)
        showFilterInFields(m_contextCell->column,
                           EventListModel::cellText(m_contextCell->event, m_contextCell->column),
                           false);
}

void SmartEventWidget::excludeFromFilter()
{
    if (m_contextCell)
        showFilterInFields(m_contextCell->column,
                           EventListModel::cellText(m_contextCell->event, m_contextCell->column),
                           true);
}

void SmartEventWidget::removeFromFilter()
{
    // Only the column counts here: an empty text, not marked as an exclusion, takes the place of
    // whatever the filter held for it.
    if (m_contextCell)
        showFilterInFields(m_contextCell->column, QString(), false);
}

void SmartEventWidget::eventProperties()
{
    if (m_contextCell)
        openProperties(m_contextCell->event);
}

void SmartEventWidget::itemDoubleClicked(const QModelIndex &modelIndex)
{
    // A row number has meaning only in the model it came from, so an index of another model is
    // ignored rather than used to look up an unrelated event.
    if (!modelIndex.isValid() || modelIndex.model() != m_model)
        return;
    openProperties(m_model->row(modelIndex.row()));
}

// Without a store nobody may write. The privilege is asked for anew at each call, so a right that
// changes while a dialog is open counts at the moment of sending.
bool SmartEventWidget::mayWrite() const
{
    return m_memory && m_memory->hasStationPrivilege(Privilege::EventList, Access::Write, m_stationNumber);
}

void SmartEventWidget::openProperties(const EventRow &event)
{
    const QPair<QString, QString> shown = eventrequests::shownDateAndTime(event);
    const std::optional<QString> comment = eventrequests::acceptedComment(
        this, new SmartEventProperties(this, mayWrite(), shown.first, shown.second, event.type,
                                       event.user, event.station, event.item, event.subitem,
                                       event.value, event.description, event.comment, event.group));
    // Nothing of the window may be read before this: it may have gone while the dialog was open.
    if (!comment)
        return;
    eventrequests::keepComment(*m_model, m_registration.client(), m_registration.widgetRef(), event,
                               comment, mayWrite(), compressionLevel());
}

void SmartEventWidget::responseUpdateEventComment(const QString &recNr, qint16 iError)
{
    // The error message may keep the window waiting while other events run, and the window can be
    // deleted in that time. The list is asked for again only if the call returns true and the
    // window still exists.
    const QPointer<SmartEventWidget> alive(this);
    if (!eventrequests::showCommentError(this, *m_model, recNr, iError) || !alive)
        return;
    // The row shows what the server kept.
    requestList();
}

// Builds seven fields, or ten with a group: key, number and group are sent together or not at all.
// A bar inside the comment would shift the fields after it, so it becomes a blank: "pump|valve" is
// sent as "pump valve".
QString SmartEventWidget::userEventText(const QString &station, const QString &type,
                                        const QString &event, const QString &item,
                                        const QString &category, const QString &value,
                                        const QString &comment, const QString &key,
                                        const QString &number, const QString &group)
{
    QStringList fields{station,
                       type,
                       event,
                       item,
                       category,
                       value,
                       QString(comment).replace(fieldBar, QLatin1Char(' '))};
    if (!group.isEmpty())
        fields << key << number << group;
    return fields.join(fieldBar);
}

// A station with groups "North", number 7 and name "Pump" reads "North|007 Pump"; with no groups
// and no number above zero it is just "Pump". The map must not be null. If two stations share a
// name, the key met last wins.
QStringList SmartEventWidget::userEventStations(QMap<QString, QString> *keysByName) const
{
    QStringList stations;
    if (m_memory) {
        const QMap<QString, StationEntry> &entries = m_memory->stations();
        for (auto it = entries.cbegin(); it != entries.cend(); ++it) {
            const StationEntry &entry = it.value();
            QString text;
            if (!entry.groups().isEmpty())
                text = entry.groups() + fieldBar;
            if (entry.referenceNumber() > 0)
                text += QStringLiteral("%1 ").arg(entry.referenceNumber(), threeDigits, decimalBase,
                                                  QLatin1Char('0'));
            stations.append(text + entry.name());
            if (!entry.name().isEmpty() && !it.key().isEmpty())
                keysByName->insert(entry.name(), it.key());
        }
    }
    // Sorting comes before the fixed entry is put in front, so that entry stays first whatever the
    // station names are.
    stations.sort();
    stations.prepend(tr("Vezuzav"));
    return stations;
}

void SmartEventWidget::addEvent()
{
    QString station = tr("Vezuzav");
    const QString logbook = tr("Logbook");
    const QString user = m_memory ? m_memory->user().name() : QString();
    const quint16 userId = m_memory ? m_memory->userId() : 0;
    QMap<QString, QString> keysByName;
    const QStringList stations = userEventStations(&keysByName);
    if (!m_ui->cboStation->currentText().isEmpty())
        station = m_ui->cboStation->currentText();

    const QPointer<SmartEventWidget> alive(this);
    const QPointer<AddSmartEventWidget> dialog =
        new AddSmartEventWidget(this, stations, Clock::instance().now(), logbook, user, station,
                                logbook, logbook, QString(), QString(), QString(), m_categories);
    // While the dialog runs, the window may go, and the dialog with it. Both guarded pointers are
    // checked before anything else is read, and deleting a dialog that is already gone does
    // nothing.
    const int result = Prompter::instance().exec(*dialog);
    if (!alive || !dialog) {
        delete dialog;
        return;
    }
    const QDateTime when = dialog->getDateTime();
    QString chosen = dialog->getStation();
    const QString event = dialog->getEvent();
    const QString type = dialog->getType();
    const QString item = dialog->getItem();
    const QString category = dialog->getCategory();
    const QString value = dialog->getValue();
    const QString comment = dialog->getComment();
    const QString group = dialog->getGroup();
    // The fields have been copied out by now, so the dialog is freed whether it was accepted or
    // cancelled.
    delete dialog;
    if (result != QDialog::Accepted)
        return;

    // "007 Pumping station": the number is split off only when it is one, so that a name with
    // a blank stays whole.
    QString number;
    const int blank = chosen.indexOf(QLatin1Char(' '));
    bool isNumber = false;
    // A blank at position 0, or none at all (-1), leaves nothing to test as a number. For "007
    // Pumping station" the blank is at 3 and "007" converts; for "Pumping station" the word before
    // it does not, so the text stays whole.
    if (blank > 0)
        chosen.left(blank).toInt(&isNumber, decimalBase);
    if (isNumber) {
        // The number stays text to keep its leading zeros. Cutting it off must come before the key
        // lookup below, as the map is keyed by the bare name; a name not found there gives an
        // empty key.
        number = chosen.left(blank);
        chosen = chosen.mid(blank + 1);
    }
    const QString text = userEventText(chosen, type, event, item, category, value, comment,
                                       keysByName.value(chosen), number, group);
    eventrequests::sendUserEvent(m_registration.client(), m_registration.widgetRef(), mayWrite(),
                                 userId, when, text, compressionLevel());
}

void SmartEventWidget::responseAddUserEvent(const QString &recNr, const QString &, qint16,
                                            const QByteArray &)
{
    // A record number that is not numeric converts to 0 and so counts as a failure too.
    if (recNr.toInt(nullptr, decimalBase) < 1) {
        QMyMessageBox::critical(this, tr("Error in adding user event"), QString());
        return;
    }
    requestList();
}

void SmartEventWidget::responseSmartEventCategories(qint16 iCompressie, const QByteArray &baLines)
{
    // The old list goes first, so an empty answer leaves no categories instead of outdated ones.
    m_categories.clear();
    if (baLines.isEmpty())
        return;
    m_categories = QString::fromLatin1(wire::unpackPayload(iCompressie, baLines)).split(fieldBar);
}

void SmartEventWidget::responseSaveSmartEventCategory(qint16 iStatus)
{
    TcpClient *client = m_registration.client();
    if (iStatus > 0 && client) {
        const qint16 widgetRef = m_registration.widgetRef();
        // The new list is requested once control is back in the link's event loop. The call
        // captures the link and the reference, not the window, and is dropped if the link is
        // destroyed first.
        QMetaObject::invokeMethod(
            client, [client, widgetRef] { client->requestSmartEventCategories(widgetRef, 0); },
            Qt::QueuedConnection);
        return;
    }
    // Zero and any negative status not named here get the general text.
    const QString text = iStatus == fileError   ? tr("File error")
                         : iStatus == dataError ? tr("Data error")
                                                : tr("General error while saving settings");
    QMyMessageBox::critical(this, tr("Vistrel"), text);
}

void SmartEventWidget::alarmAnalysis() {}

// Queued on the window itself, so the message is dropped if the window is destroyed before it can
// appear.
void SmartEventWidget::tellLater(const QString &title, const QString &text)
{
    // Export answers come straight from the answer reader: no box inside it.
    QMetaObject::invokeMethod(
        this, [this, title, text] { QMyMessageBox::warning(this, title, text); },
        Qt::QueuedConnection);
}

void SmartEventWidget::exportRows(QVector<EventRow> rows)
{
    // Taking the path also clears it, so one chosen file serves one export only.
    const QString path = std::exchange(m_exportFile, QString());
    EventListModel events(serverKind());
    events.setRows(std::move(rows));
    // The columns as the table shows them, hidden ones too.
    const QHeaderView *header = m_ui->tableView->horizontalHeader();
    QVector<int> columns;
    // Maps each position on screen to its model column: if the user dragged column 4 to the front,
    // the file starts with column 4.
    for (int visual = 0; visual < EventListModel::ColumnCount; ++visual)
        columns.append(header->logicalIndex(visual));
    QString error;
    if (!ModelCsvWriter(events, columns).write(path, &error)) {
        qCWarning(lcEventList) << "events not exported";
        tellLater(tr("Export to CSV"), tr("The events were not exported. %1").arg(error));
        return;
    }
    qCInfo(lcEventList) << events.rowCount() << "events exported";
}

void SmartEventWidget::printRows(QVector<EventRow> rows)
{
    EventListModel events(serverKind());
    events.setRows(std::move(rows));
    // Every column the user hides stays off the paper.
    const QSet<int> hidden =
        m_memory ? columnNumbers(m_memory->user().hiddenEventColumns()) : QSet<int>();
    QVector<int> columns;
    for (int column = 0; column < EventListModel::ColumnCount; ++column) {
        if (!hidden.contains(column))
            columns.append(column);
    }
    events.setPresentedColumns(columns);
    printTable(events, widestEventColumn, tr("EventList"));
}
