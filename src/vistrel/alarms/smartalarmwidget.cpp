// Copyright (c) Vistrel developers
// The alarm list: construction, filters, periods, paging, sorting, requests and answers.
#include "alarms/smartalarmwidget.h"

#include "alarms/alarmcontextmenu.h"
#include "alarms/alarmlistmodel.h"
#include "alarms/alarmlistparser.h"
#include "alarms/alarmresources.h"
#include "alarms/logging.h"
#include "core/clock.h"
#include "data/dbmemory.h"
#include "lists/filterlist.h"
#include "lists/perioddates.h"
#include "net/tcpclient.h"
#include "ui_smartalarmwidget.h"
#include "ui/childmessageboxes.h"
#include "ui/storedfield.h"
#include "wire/compression.h"

#include <QHeaderView>
#include <QRegularExpressionValidator>
#include <QSet>
#include <QTimer>

#include <algorithm>
#include <utility>

namespace {

// Shows the alarm list a page at a time and turns the filter controls into the items of each
// request. A changed filter leads to firstPage(); the answer comes in through
// buildSmartAlarmList() and applyAnswer(), which passes the rows on to the table, the printer or
// the export. While m_menuOpen is set, pages are dropped, and print and export answers wait for
// applyHeldAnswers(). Changing a date or a button from code can itself set off a request, so
// signals are connected late or blocked where none is wanted.
constexpr int decimal = 10;
/// The day before today: what the dates show while no period filters.
constexpr int noPeriodDays = -1;

QDate today()
{
    return Clock::instance().now().date();
}

/// Selects the combo item whose text equals the text ignoring case; -1 when none does.
int findText(const QComboBox *combo, const QString &text)
{
    return combo->findText(text, Qt::MatchFixedString);
}

} // namespace

SmartAlarmWidget::SmartAlarmWidget(TcpClient *tcpClient, DBMemory *memory, const QString &station,
                                   QWidget *parent, int iconSize)
    : SmartListWidget(tcpClient, memory, parent, &TcpClient::RequestSmartAlarmList)
    , m_ui(std::make_unique<Ui::SmartAlarmWidget>())
{
    initAlarmResources();
    m_ui->setupUi(this);
    setUpControls(controlsOf(*m_ui, m_ui->noFilterButton));
    initFilters();
    m_ui->lblSuspendedText->setVisible(memory && memory->tarnelDllServer());

    // Comes before the privilege test below, which uses m_stationNumber.
    if (!station.isEmpty()) {
        setStationFilter(station);
        readStationNumber(station);
    }
    if (iconSize > 0)
        setIconSize(QSize(iconSize, iconSize));
    if (memory)
        fillPriorityCombo();
    setUpTable();
    // Without a store or the write right, the export button is disabled and a double click on a
    // row acknowledges nothing, because it is not connected.
    if (memory &&
        memory->hasStationPrivilege(Privilege::AlarmList, Access::Write, m_stationNumber)) {
        connect(m_ui->exportButton, &QToolButton::clicked, this, &SmartAlarmWidget::exportList);
        connect(m_ui->tableView, &QTableView::doubleClicked, this, &SmartAlarmWidget::ackAlarm);
    } else {
        m_ui->exportButton->setEnabled(false);
    }
    // Has to follow setUpTable(): before the table has its model, the header has no sections to
    // hide.
    if (memory)
        hideUserColumns();
    // Connected only after initFilters() has set both dates, since each change would otherwise run
    // dateChanged() and ask for a page.
    connect(m_ui->dateBegin, &QDateEdit::dateChanged, this, &SmartAlarmWidget::dateChanged);
    connect(m_ui->dateEnd, &QDateEdit::dateChanged, this, &SmartAlarmWidget::dateChanged);
    setUpContextMenu();

    m_refreshTimer = new QTimer(this);
    m_refreshTimer->setInterval(refreshIntervalMs);
    connect(m_refreshTimer, &QTimer::timeout, this, &SmartAlarmWidget::refreshButtonPressed);
    m_refreshTimer->start();
    // Left to the event loop, because the table does not have its final height while the
    // constructor runs.
    QTimer::singleShot(firstSizingDelayMs, this, &SmartAlarmWidget::initAlarmView);
}

SmartAlarmWidget::~SmartAlarmWidget()
{
    // A log-off closes the window while one of its boxes or its print preview may be open, on
    // the stack of the code that asked: they leave the window, so that it does not delete them
    // under that code, and close, so that it returns and finds the window gone.
    closeChildDialogs(this);
}

void SmartAlarmWidget::initFilters()
{
    const QDate now = today();
    for (QDateEdit *edit : {m_ui->dateBegin, m_ui->dateEnd}) {
        edit->setMaximumDate(now);
        edit->setDate(now);
        edit->setBackgroundRole(QPalette::Window);
    }
    fillStationCombo();
    fillStatusCombo();
    // The check states are set before the buttons are connected, so that setting them asks
    // nothing.
    m_ui->noFilterButton->setChecked(true);
    for (QAbstractButton *button :
         {m_ui->dayButton, m_ui->weekButton, m_ui->monthButton, m_ui->yearButton})
        button->setChecked(false);
    connectPeriodButtons();
    connect(m_ui->noFilterButton, &QToolButton::toggled, this,
            &SmartAlarmWidget::toggleNoFilterButton);

    // "|" separates the items of the request, which have no escape.
    const QRegularExpression noSeparator(QStringLiteral("[^|]*"));
    // The validator tests the whole text against the pattern, so a keystroke that would bring in a
    // "|" is refused.
    for (QLineEdit *edit : {m_ui->lneAlarmID, m_ui->lneDescription, m_ui->lneGemeldAan})
        edit->setValidator(new QRegularExpressionValidator(noSeparator, edit));
}

// The items have to stand in the order of their state numbers, with the empty one at 0:
// applyCellFilter() uses a state as the item's index.
void SmartAlarmWidget::fillStatusCombo()
{
    QComboBox *combo = m_ui->cbStatus;
    combo->clear();
    combo->addItem(QString(), 0);
    combo->addItem(QIcon(QStringLiteral(":/alarmrood")), tr("Active"), int(AlarmRow::Active));
    combo->addItem(QIcon(QStringLiteral(":/alarmgeel")), tr("Dropped"), int(AlarmRow::Dropped));
    combo->addItem(QIcon(QStringLiteral(":/alarmgrijs")), tr("Acknowledged"),
                   int(AlarmRow::Acknowledged));
    combo->setCurrentIndex(0);
}

// Needs a store, which the constructor tests before the call. The descriptions are also kept in
// m_priorityDescriptions, from which readRows() gives the parser its texts.
void SmartAlarmWidget::fillPriorityCombo()
{
    for (const char *code : {"A", "B", "C", "D", "H"}) {
        const QString key = QLatin1String(code);
        m_priorityDescriptions.insert(key, m_memory->alarmPrioDescription(key));
    }
    QComboBox *combo = m_ui->cboPriority;
    combo->clear();
    // The code is the item's data and is what addFilters() sends; the description is only shown.
    // The empty item at 0 means no filter, and resetFilter() returns to it.
    combo->addItem(QString(), QString());
    for (auto it = m_priorityDescriptions.cbegin(); it != m_priorityDescriptions.cend(); ++it)
        combo->addItem(it.value(), it.key());
}

void SmartAlarmWidget::setUpTable()
{
    m_model = new AlarmListModel(this);
    SmartListWidget::setUpTable(m_model, AlarmListModel::StatusColumn);
    QTableView *table = m_ui->tableView;
    // The state and the reference stay in the model for the code to read; showPage(), for one,
    // recognises alarms by their reference.
    table->setColumnHidden(AlarmListModel::StateColumn, true);
    table->setColumnHidden(AlarmListModel::ReferenceColumn, true);
    connect(table, &QTableView::customContextMenuRequested, this,
            &SmartAlarmWidget::showAlarmContextMenu);
}

void SmartAlarmWidget::hideUserColumns()
{
    struct Hidden
    {
        int column;
        QWidget *caption;
        QWidget *exclude;
        QWidget *input;
    };
    // Only these columns can be hidden; any other number in the user's setting has no effect here.
    const Hidden hideable[] = {
        {AlarmListModel::GroupColumn, m_ui->lblGroup, m_ui->cbExcludeGroup, m_ui->lneGroup},
        {AlarmListModel::AlarmIdColumn, m_ui->lblAlarmID, m_ui->cbExcludeAlarmId, m_ui->lneAlarmID},
        {AlarmListModel::PriorityColumn, m_ui->lblPriority, m_ui->cbExcludePriority,
         m_ui->cboPriority},
        {AlarmListModel::SentToColumn, m_ui->lblGemeldAan, m_ui->cbExcludeSentTo,
         m_ui->lneGemeldAan},
    };
    const QSet<int> hidden = columnNumbers(m_memory->user().hiddenAlarmColumns());
    for (const Hidden &entry : hideable) {
        if (!hidden.contains(entry.column))
            continue;
        m_ui->tableView->setColumnHidden(entry.column, true);
        // The filter controls go with the column, so that no filter is offered on a column the
        // user cannot see.
        for (QWidget *widget : {entry.caption, entry.exclude, entry.input})
            widget->hide();
    }
}

void SmartAlarmWidget::addFilters(FilterList &filter) const
{
    // With noFilterButton checked the request holds no dates at all, although the two fields still
    // show some.
    if (!m_ui->noFilterButton->isChecked())
        filter.append(PeriodDates::filterItems(m_ui->dateBegin->date(), m_ui->dateEnd->date()));
    filter.addPath("Group", m_ui->lneGroup->text(), m_ui->cbExcludeGroup->isChecked());
    filter.add("Station", stationFilterText(), m_ui->cbExcludeStation->isChecked());
    filter.add("AlarmId", m_ui->lneAlarmID->text(), m_ui->cbExcludeAlarmId->isChecked());
    filter.add("Description", m_ui->lneDescription->text(),
               m_ui->cbExcludeDescription->isChecked());
    filter.add("Priority", m_ui->cboPriority->currentData().toString(),
               m_ui->cbExcludePriority->isChecked());
    filter.add("SentTo", m_ui->lneGemeldAan->text(), m_ui->cbExcludeSentTo->isChecked());
    // The empty item carries 0, which lies below Active and so adds no filter. A combo without a
    // current item gives an invalid value, which also reads as 0.
    const int state = m_ui->cbStatus->currentData().toInt();
    if (state >= AlarmRow::Active && state <= AlarmRow::Acknowledged)
        filter.add("Status", QString::number(state), m_ui->cbExcludeStatus->isChecked());
}

/// The sort keys of the server, by column; every other column sorts on the state.
const char *SmartAlarmWidget::sortKey(int column) const
{
    switch (column) {
    case AlarmListModel::StampColumn:
        return "Stamp";
    case AlarmListModel::GroupColumn:
        return "Group";
    case AlarmListModel::StationColumn:
        return "Station";
    case AlarmListModel::AlarmIdColumn:
        return "AlarmId";
    case AlarmListModel::DescriptionColumn:
        return "Description";
    case AlarmListModel::PriorityColumn:
        return "Priority";
    case AlarmListModel::SentToColumn:
        return "SentTo";
    }
    return "Status";
}

void SmartAlarmWidget::refreshAlarmView(qint16 iFunction)
{
    refreshList(iFunction);
}

// Resuming starts a full interval from now, also when the timer was already running.
void SmartAlarmWidget::pauseRefresh(bool paused)
{
    if (paused)
        m_refreshTimer->stop();
    else
        m_refreshTimer->start();
}

void SmartAlarmWidget::initAlarmView()
{
    adoptLinesThatFit();
}

void SmartAlarmWidget::alignColumnsUnderFilters()
{
    // Each header section reaches from its filter's left edge to the next filter's, so that
    // the headers stand under their captions whatever the style's spacing; the dates share
    // one section, and the last column takes the rest.
    QHeaderView *header = m_ui->tableView->horizontalHeader();
    const QGridLayout *filters = m_ui->filterLayout;
    // The dates take two cells of the filter grid, 1 and 2, under the one stamp column. From
    // GroupColumn on, a column therefore lies at the cell one above its own number, and the last
    // filter is at SentToColumn + 1.
    constexpr int lastFilter = AlarmListModel::SentToColumn + 1;
    // Before the layout has run, the cells have no positions and the last one does not lie right
    // of the first. Widths taken from them would be useless, so the header is left alone.
    if (header->count() != AlarmListModel::ColumnCount ||
        filters->cellRect(0, lastFilter).left() <= filters->cellRect(0, 0).left())
        return;
    const auto left = [filters](int cell) { return filters->cellRect(0, cell).left(); };
    // The header's left edge in this widget's coordinates. The first section is measured from here
    // and not from cell 0: with cell 1 at 60 and the header at 10 it becomes 50 wide.
    const int tableLeft = m_ui->tableView->mapTo(this, QPoint(header->x(), 0)).x();
    header->resizeSection(AlarmListModel::StatusColumn, left(1) - tableLeft);
    header->resizeSection(AlarmListModel::StampColumn, left(3) - left(1));
    for (int column = AlarmListModel::GroupColumn; column <= AlarmListModel::PriorityColumn;
         ++column)
        header->resizeSection(column, left(column + 2) - left(column + 1));
    // The header's own stretch keeps the last section at least as wide as it was, which
    // pushed it past the table's edge: it gets what is left here.
    const int rest = m_ui->tableView->viewport()->width() -
                     header->sectionPosition(AlarmListModel::SentToColumn);
    // In a narrow window the rest can be zero or negative; the minimum keeps the section visible.
    header->resizeSection(AlarmListModel::SentToColumn,
                          qMax(rest, header->minimumSectionSize()));
}

void SmartAlarmWidget::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        m_ui->retranslateUi(this);
    QWidget::changeEvent(event);
}

void SmartAlarmWidget::toggleNoFilterButton(bool checked)
{
    // Switching off needs no work here: the code that unchecks this button for a date sets the
    // other controls itself.
    if (!checked)
        return;
    uncheckPeriodButtons();
    {
        // Makes sure the button is on after uncheckPeriodButtons(); the blocker keeps this slot
        // from being entered again.
        const QSignalBlocker blocker(m_ui->noFilterButton);
        m_ui->noFilterButton->setChecked(true);
    }
    setPeriod(noPeriodDays);
}

void SmartAlarmWidget::dateChanged(const QDate &)
{
    // A date chosen by hand is sent from now on.
    for (QAbstractButton *period : {m_ui->dayButton, m_ui->weekButton, m_ui->monthButton,
                                    m_ui->yearButton, m_ui->noFilterButton}) {
        // Blocked, so that the slots of the buttons do not run and the firstPage() below makes the
        // request. With noFilterButton off, addFilters() includes the dates.
        const QSignalBlocker blocker(period);
        period->setChecked(false);
    }
    firstPage();
}

// Selects the station by name, ignoring case: "north" finds an existing "North". A name that is
// not in the combo is added, so that it can be filtered on all the same. removeFromFilter() passes
// an empty name, which selects or adds an empty item.
void SmartAlarmWidget::setStationFilter(const QString &stationName)
{
    QComboBox *combo = m_ui->cboStation;
    int item = findText(combo, stationName);
    if (item < 0) {
        combo->addItem(stationName);
        item = combo->count() - 1;
    }
    combo->setCurrentIndex(item);
}

void SmartAlarmWidget::resetFilter()
{
    for (QLineEdit *edit :
         {m_ui->lneAlarmID, m_ui->lneDescription, m_ui->lneGemeldAan, m_ui->lneGroup})
        edit->clear();
    for (QComboBox *combo : {m_ui->cboPriority, m_ui->cbStatus, m_ui->cboStation})
        combo->setCurrentIndex(0);
    {
        // Unblocked, the new date would run dateChanged(), which switches noFilterButton off and
        // asks for a page halfway through the reset.
        const QSignalBlocker blocker(m_ui->dateEnd);
        m_ui->dateEnd->setDate(today());
    }
    for (QCheckBox *exclude : {m_ui->cbExcludeStatus, m_ui->cbExcludeGroup, m_ui->cbExcludeStation,
                               m_ui->cbExcludeAlarmId, m_ui->cbExcludeDescription,
                               m_ui->cbExcludePriority, m_ui->cbExcludeSentTo})
        exclude->setChecked(false);
    // When the button was already checked this emits nothing and its slot does not run, so
    // firstPage() is called explicitly.
    m_ui->noFilterButton->setChecked(true);
    firstPage();
}

// Serves adding, excluding and removing alike: a removal is an empty text with `exclude` false.
// Each case only sets controls, and the firstPage() at the end asks once for the result. A column
// without a filter returns before that and asks nothing.
void SmartAlarmWidget::applyCellFilter(int column, const QString &text, bool exclude)
{
    constexpr int dateLength = 10;
    switch (column) {
    case AlarmListModel::StatusColumn: {
        // An empty text reads as 0 and so selects the empty item, which makes removal work without
        // a case of its own. A number beyond the known states leaves the combo as it is.
        const int state = text.toInt(nullptr, decimal);
        if (state >= 0 && state <= AlarmRow::Acknowledged)
            m_ui->cbStatus->setCurrentIndex(state);
        m_ui->cbExcludeStatus->setChecked(exclude);
        break;
    }
    // The period has no exclude box, so `exclude` plays no part in this case.
    case AlarmListModel::StampColumn: {
        if (text.isEmpty()) {
            // Removing the period filter leaves no period, rather than the dates shown.
            m_ui->noFilterButton->setChecked(true);
            break;
        }
        // Only the date part of the stamp counts: "05-03-2024 14:22" is cut to its first ten
        // characters and gives 5 March 2024.
        const QDate day = QDate::fromString(text.left(dateLength), QStringLiteral("dd-MM-yyyy"));
        if (day.isValid()) {
            // Both dates move to the same day, which makes a period of that day. They are blocked
            // because dateChanged() would otherwise ask for a page when only the first of them has
            // moved.
            const QSignalBlocker begin(m_ui->dateBegin);
            const QSignalBlocker end(m_ui->dateEnd);
            m_ui->dateBegin->setDate(day);
            m_ui->dateEnd->setDate(day);
        }
        for (QAbstractButton *period : {m_ui->dayButton, m_ui->weekButton, m_ui->monthButton,
                                        m_ui->yearButton, m_ui->noFilterButton}) {
            // The chosen day replaces any period, and with noFilterButton off the dates are sent.
            const QSignalBlocker blocker(period);
            period->setChecked(false);
        }
        break;
    }
    // A cell's value goes in whole, though its filter field takes less in typing.
    case AlarmListModel::GroupColumn:
        storedfield::fill(m_ui->lneGroup, text);
        m_ui->cbExcludeGroup->setChecked(exclude);
        break;
    case AlarmListModel::StationColumn:
        setStationFilter(text);
        m_ui->cbExcludeStation->setChecked(exclude);
        break;
    case AlarmListModel::AlarmIdColumn:
        storedfield::fill(m_ui->lneAlarmID, text);
        m_ui->cbExcludeAlarmId->setChecked(exclude);
        break;
    case AlarmListModel::DescriptionColumn:
        storedfield::fill(m_ui->lneDescription, text);
        m_ui->cbExcludeDescription->setChecked(exclude);
        break;
    case AlarmListModel::PriorityColumn: {
        // The item is looked up by its shown text, the description, not by the code. An empty text
        // finds the empty item; an unknown one leaves the selection as it was.
        const int item = findText(m_ui->cboPriority, text);
        if (item >= 0)
            m_ui->cboPriority->setCurrentIndex(item);
        m_ui->cbExcludePriority->setChecked(exclude);
        break;
    }
    case AlarmListModel::SentToColumn:
        storedfield::fill(m_ui->lneGemeldAan, text);
        m_ui->cbExcludeSentTo->setChecked(exclude);
        break;
    default:
        return;
    }
    firstPage();
}

void SmartAlarmWidget::filterOnContextCell(bool exclude)
{
    // The row is compared with the present count because the rows may have been replaced since the
    // position was stored.
    if (m_contextRow < 0 || m_contextColumn < 0 || m_contextRow >= m_model->rowCount())
        return;
    const QModelIndex cell = m_model->index(m_contextRow, m_contextColumn);
    // The status cell shows an icon: its filter is the state number behind it.
    const QString text = m_contextColumn == AlarmListModel::StatusColumn
                             ? QString::number(cell.data(Qt::UserRole).toInt())
                             : cell.data().toString();
    applyCellFilter(m_contextColumn, text, exclude);
}

void SmartAlarmWidget::addToFilter()
{
    filterOnContextCell(false);
}

void SmartAlarmWidget::excludeFromFilter()
{
    filterOnContextCell(true);
}

void SmartAlarmWidget::removeFromFilter()
{
    // Removing a filter needs the column but not the cell's content, so the row is not compared
    // with the row count.
    if (m_contextRow < 0 || m_contextColumn < 0)
        return;
    applyCellFilter(m_contextColumn, QString(), false);
}

void SmartAlarmWidget::buildSmartAlarmList(qint16 iFunction, qint16 iCompressie,
                                           const QByteArray &events)
{
    // New rows could put another alarm at m_contextRow while the user is choosing an action, so
    // nothing is applied until the menu is closed.
    if (m_menuOpen) {
        // Pages come again with the next refresh; a print or export is asked for once. Only the
        // last answer of each purpose is kept: the server could send any number meanwhile.
        if (iFunction == ShowPage)
            return;
        // Unpacked at once, so that a held answer needs no compression level with it.
        const QByteArray text = wire::unpackPayload(iCompressie, events);
        for (HeldAnswer &held : m_heldAnswers) {
            if (held.function == iFunction) {
                // Overwritten in place: there is at most one entry for each purpose, and the
                // entries keep the order in which the purposes first came in.
                held.text = text;
                return;
            }
        }
        m_heldAnswers.append({iFunction, text});
        return;
    }
    applyAnswer(iFunction, wire::unpackPayload(iCompressie, events));
}

// Gives the parser the store's station names by number and the priority texts by code, and returns
// the rows. The station names are collected anew for each answer, so they follow the store.
// m_memory must not be null, which applyAnswer() tests before the call.
QVector<AlarmRow> SmartAlarmWidget::readRows(const QByteArray &text, int *startLine,
                                             int *totalLines) const
{
    QHash<int, QString> names;
    const QMap<int, QString> numbers = m_memory->stationNumberMap();
    names.reserve(numbers.size());
    for (auto it = numbers.cbegin(); it != numbers.cend(); ++it)
        names.insert(it.key(), it.value());
    QHash<QString, QString> priorities;
    for (auto it = m_priorityDescriptions.cbegin(); it != m_priorityDescriptions.cend(); ++it)
        priorities.insert(it.key(), it.value());
    AlarmListAnswer answer = AlarmListParser(names, priorities).parse(text);
    *startLine = answer.startLine;
    *totalLines = answer.totalLines;
    // The rows are a member of a local object, which a return statement does not move by itself as
    // it would a whole local variable.
    return std::move(answer.rows);
}

void SmartAlarmWidget::applyAnswer(qint16 iFunction, const QByteArray &text)
{
    // Asked before the parsing, so an answer that is turned down costs no more than this test.
    if (!awaitsAnswer(iFunction))
        return;
    int startLine = 0;
    int totalLines = 0;
    QVector<AlarmRow> rows;
    if (m_memory)
        rows = readRows(text, &startLine, &totalLines);
    switch (iFunction) {
    case ShowPage:
        // Without the store the text was not read. The table is emptied rather than left with rows
        // from before, and the pager is not touched; a print or export goes on with no rows.
        if (!m_memory) {
            m_model->setRows({});
            return;
        }
        showPage(std::move(rows), startLine, totalLines);
        break;
    case Print:
        printRows(std::move(rows));
        break;
    case Export:
        exportRows(std::move(rows));
        break;
    default:
        qCDebug(lcAlarmList) << "answer for purpose" << iFunction << "ignored";
    }
}

// Replaces the rows and keeps the selection on the same alarms. Alarms are remembered by
// reference, because after the change a row number may mean another alarm. The references have to
// be collected before setRows(), while the old rows can still be read.
void SmartAlarmWidget::showPage(QVector<AlarmRow> rows, int startLine, int totalLines)
{
    QItemSelectionModel *selection = m_ui->tableView->selectionModel();
    QSet<QString> selected;
    const QModelIndexList selectedRows = selection->selectedRows();
    selected.reserve(selectedRows.size());
    for (const QModelIndex &index : selectedRows)
        selected.insert(m_model->row(index.row()).reference);

    // The pager gets its numbers before updatePageSelector() below, so that the selector is
    // updated for the new page.
    m_pager.setAnswer(startLine, totalLines);
    m_model->setRows(std::move(rows));

    if (!selected.isEmpty()) {
        // Contiguous rows make one range: a selection kept across a long page stays cheap.
        QItemSelection again;
        const int count = m_model->rowCount();
        const int lastColumn = AlarmListModel::ColumnCount - 1;
        int first = -1;
        // Goes one row past the end, so that a range reaching the last row is closed as well. With
        // rows 1, 2 and 4 of five kept, row 3 closes the range 1 to 2 and row 5 closes 4 to 4. The
        // test on `row < count` comes first and keeps row 5 from being read.
        for (int row = 0; row <= count; ++row) {
            const bool keep = row < count && selected.contains(m_model->row(row).reference);
            if (keep && first < 0)
                first = row;
            if (!keep && first >= 0) {
                again.append(QItemSelectionRange(m_model->index(first, 0),
                                                 m_model->index(row - 1, lastColumn)));
                first = -1;
            }
        }
        // One call for all ranges gives one change of selection. If none of the alarms is on the
        // new page, the empty selection clears what was selected.
        selection->select(again, QItemSelectionModel::ClearAndSelect);
    }
    updatePageSelector();
}

// Applies what came in while the menu was open, in the order held. The list is taken out of the
// member first: printing or exporting may open a box with its own event loop, and an answer held
// meanwhile then goes into a fresh list and not into the one being walked.
void SmartAlarmWidget::applyHeldAnswers()
{
    const QVector<HeldAnswer> held = std::exchange(m_heldAnswers, {});
    for (const HeldAnswer &answer : held)
        applyAnswer(answer.function, answer.text);
}
