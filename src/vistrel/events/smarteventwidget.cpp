// Copyright (c) Vistrel developers
// The event list: construction, filters, periods, paging, sorting, requests and answers.
#include "events/smarteventwidget.h"

#include "core/clock.h"
#include "data/dbmemory.h"
#include "events/eventlistmodel.h"
#include "events/eventlistparser.h"
#include "events/eventresources.h"
#include "events/logging.h"
#include "lists/filterlist.h"
#include "lists/perioddates.h"
#include "net/tcpclient.h"
#include "ui_smarteventwidget.h"
#include "ui/childmessageboxes.h"
#include "ui/storedfield.h"
#include "wire/compression.h"

#include <QHeaderView>
#include <QRegularExpressionValidator>
#include <QTimer>

#include <algorithm>

namespace {

// Runs the event list window: filter fields and period dates become a request, and the answer
// becomes table rows, a printout or an export. addFilters and sortKey supply the parts of the
// request that are particular to this list, while refreshing and requesting go through
// SmartListWidget. Answers enter at buildSmartEventList, which parses them and hands the rows on
// by purpose. The constructor's order matters: controls first, then period and combos, then preset
// filters, and the table before columns are hidden. serverKind chooses between two sets of event
// types and is also passed to the model.
constexpr int weekDays = 7;
// Used as lower bounds, not exact lengths: 28 to 364 days count as a month and 365 or more as a
// year, so that short months and leap years match too.
constexpr int shortestMonth = 28;
constexpr int yearDays = 365;

QDate todayForEvents()
{
    // Asks Clock, not QDate, so that the opening period, the latest date allowed and a reset share
    // one notion of today.
    return Clock::instance().now().date();
}

/// Makes the item with exactly the text current, appending it (without data) when the combo
/// lacks it.
void chooseExactText(QComboBox *combo, const QString &text)
{
    // The match is exact and by case, so "pump" does not select an item "Pump" but gets one of its
    // own. addItem appends, which makes count() - 1 the new index.
    int item = combo->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (item < 0) {
        combo->addItem(text);
        item = combo->count() - 1;
    }
    combo->setCurrentIndex(item);
}

} // namespace

SmartEventWidget::SmartEventWidget(TcpClient *tcpClient, DBMemory *memory, const QString &station,
                                   QWidget *parent, int iconSize, const QString &type)
    : SmartListWidget(tcpClient, memory, parent, &TcpClient::RequestSmartEventList)
    , m_ui(std::make_unique<Ui::SmartEventWidget>())
{
    initEventResources();
    m_ui->setupUi(this);
    setUpControls(controlsOf(*m_ui, nullptr));
    // Set before initPeriodControls, which reads it: a window for one station opens on a week, a
    // general one on a single day.
    m_periodDays = station.isEmpty() ? 1 : weekDays;
    initPeriodControls();

    if (!station.isEmpty()) {
        setStationFilter(station);
        readStationNumber(station);
    }
    // Comes after initPeriodControls, since fillTypeCombo clears its combo and would drop a type
    // chosen earlier.
    if (!type.isEmpty())
        setTypeFilter(type);

    if (iconSize > 0)
        setIconSize(QSize(iconSize, iconSize));
    if (tcpClient) {
        // Read here and captured by value, so that the queued call, which runs later from the
        // client's event loop, needs nothing of this window.
        const qint16 widgetRef = m_registration.widgetRef();
        QMetaObject::invokeMethod(
            tcpClient,
            [tcpClient, widgetRef] { tcpClient->requestSmartEventCategories(widgetRef, 0); },
            Qt::QueuedConnection);
    }
    setUpTable();
    // Without a store there is no privilege to look up, so both buttons are disabled just as for a
    // user who may not write.
    if (memory && memory->hasStationPrivilege(Privilege::EventList, Access::Write, m_stationNumber)) {
        connect(m_ui->exportButton, &QToolButton::clicked, this, &SmartEventWidget::exportList);
        connect(m_ui->addEventButton, &QToolButton::clicked, this, &SmartEventWidget::addEvent);
    } else {
        m_ui->exportButton->setEnabled(false);
        m_ui->addEventButton->setEnabled(false);
    }
    if (memory) {
        if (serverKind())
            m_ui->lblType->setText(tr("Action"));
        // A column can be hidden only once the view has its model, so this has to follow
        // setUpTable.
        for (int column : columnNumbers(memory->user().hiddenEventColumns()))
            hideColumnFilter(column);
    }
    connect(m_ui->tableView, &QTableView::doubleClicked, this,
            &SmartEventWidget::itemDoubleClicked);
    createActions();
    // Delayed so that the window can be laid out before the lines that fit are worked out. With
    // this window as context, the timer does nothing once the window is gone.
    QTimer::singleShot(firstSizingDelayMs, this, &SmartEventWidget::initEventView);
}

// The dialogs are dealt with in the destructor's body because the base destructors, which run
// after it, delete the children that remain.
SmartEventWidget::~SmartEventWidget()
{
    // A log-off closes the window while one of its dialogs or its print preview may be open,
    // on the stack of the code that asked: they leave the window, so that it does not delete
    // them under that code, and close, so that it returns and finds the window gone.
    closeChildDialogs(this);
}

bool SmartEventWidget::serverKind() const
{
    // Without a store the answer is false, and the plain set of types is used.
    return m_memory && m_memory->tarnelDllServer();
}

void SmartEventWidget::initPeriodControls()
{
    const QDate now = todayForEvents();
    for (QDateEdit *edit : {m_ui->dateBegin, m_ui->dateEnd}) {
        // The limit is today, so a period cannot be set to end in the future.
        edit->setMaximumDate(now);
        edit->setDate(now);
    }
    fillStationCombo();
    fillTypeCombo();
    // Both end dates belong to the period, hence the 1: seven days ending on the 15th begin on 15
    // + 1 - 7, the 9th. A single day keeps the equal dates set above.
    if (m_periodDays > 1)
        m_ui->dateBegin->setDate(now.addDays(1 - m_periodDays));
    // The check states are set before the buttons are connected, so that setting them asks
    // nothing.
    m_ui->dayButton->setChecked(m_periodDays <= 1);
    // The buttons cover lengths up to 1, exactly 7, 28 to 364 and from 365; a length between these
    // leaves all four unchecked.
    m_ui->weekButton->setChecked(m_periodDays == weekDays);
    m_ui->monthButton->setChecked(m_periodDays >= shortestMonth && m_periodDays < yearDays);
    m_ui->yearButton->setChecked(m_periodDays >= yearDays);
    connectPeriodButtons();

    // "|" separates the items of the request, which have no escape; the group path alone is
    // sent with ";" in its place.
    const QRegularExpression noSeparator(QStringLiteral("[^|]*"));
    for (QLineEdit *edit : {m_ui->lneDescription, m_ui->lneItem, m_ui->lneSubitem, m_ui->lneValue,
                            m_ui->lneUser, m_ui->lneComment})
        edit->setValidator(new QRegularExpressionValidator(noSeparator, edit));
    // lineEdit() is null for a combo that is not editable, so cboType has to stay editable in the
    // form.
    m_ui->cboType->lineEdit()->setValidator(
        new QRegularExpressionValidator(noSeparator, m_ui->cboType));
}

void SmartEventWidget::fillTypeCombo()
{
    // The empty first entry means no particular type; resetFilter relies on finding it at index 0.
    // QT_TR_NOOP only marks the words for translation, and tr looks them up when the combo is
    // filled.
    static const char *const plainKind[] = {
        "",
        QT_TR_NOOP("Alarm"),
        QT_TR_NOOP("Change"),
        QT_TR_NOOP("Instelling"),
        QT_TR_NOOP("Logbook"),
        QT_TR_NOOP("Melding"),
        QT_TR_NOOP("Setpoint"),
        QT_TR_NOOP("Systeem"),
    };
    static const char *const newerKind[] = {
        "",
        QT_TR_NOOP("Acknowledged"),
        QT_TR_NOOP("Change"),
        QT_TR_NOOP("AlarmPriority"),
        QT_TR_NOOP("Logbook"),
        QT_TR_NOOP("Active"),
        QT_TR_NOOP("Dropped"),
        QT_TR_NOOP("System"),
        QT_TR_NOOP("Suspend to"),
        QT_TR_NOOP("Suspend off"),
        QT_TR_NOOP("Setpoint"),
    };
    QComboBox *combo = m_ui->cboType;
    combo->clear();
    if (serverKind()) {
        // The first character tells the empty entry from the rest; it is added as an empty string
        // without a translation lookup.
        for (const char *type : newerKind)
            combo->addItem(*type ? tr(type) : QString());
    } else {
        for (const char *type : plainKind)
            combo->addItem(*type ? tr(type) : QString());
    }
    combo->setCurrentIndex(0);
}

void SmartEventWidget::setUpTable()
{
    // The window is the model's parent and so deletes it. It has to exist before the base class is
    // given it.
    m_model = new EventListModel(serverKind(), this);
    SmartListWidget::setUpTable(m_model, EventListModel::StampColumn);
    connect(m_ui->tableView, &QTableView::customContextMenuRequested, this,
            &SmartEventWidget::showEventContextMenu);
}

void SmartEventWidget::hideColumnFilter(int column)
{
    QWidget *caption = nullptr;
    QWidget *exclude = nullptr;
    QWidget *input = nullptr;
    // Only the six columns named here can be hidden. Any other number, such as that of the station
    // or the type, leaves through default before anything is touched.
    switch (column) {
    case EventListModel::GroupColumn:
        caption = m_ui->lblGroup, exclude = m_ui->cbExcludeGroup, input = m_ui->lneGroup;
        break;
    case EventListModel::ItemColumn:
        caption = m_ui->lblItem, exclude = m_ui->cbExcludeItem, input = m_ui->lneItem;
        break;
    case EventListModel::SubitemColumn:
        caption = m_ui->lblSubItem, exclude = m_ui->cbExcludeSubItem, input = m_ui->lneSubitem;
        break;
    case EventListModel::ValueColumn:
        caption = m_ui->lblValue, exclude = m_ui->cbExcludeValue, input = m_ui->lneValue;
        break;
    case EventListModel::UserColumn:
        caption = m_ui->lblUser, exclude = m_ui->cbExcludeUser, input = m_ui->lneUser;
        break;
    case EventListModel::CommentColumn:
        caption = m_ui->lbComment, exclude = m_ui->cbExcludeComment, input = m_ui->lneComment;
        break;
    default:
        return;
    }
    m_ui->tableView->setColumnHidden(column, true);
    // Caption, exclude box and input go together, so that no filter is left standing over a column
    // that is not shown.
    for (QWidget *widget : {caption, exclude, input})
        widget->hide();
}

void SmartEventWidget::setIconSize(const QSize &iconSize)
{
    SmartListWidget::setIconSize(iconSize);
    // Taken from the refresh button after the base class has run, so that both buttons end up with
    // the same icon size.
    m_ui->addEventButton->setIconSize(m_ui->refreshButton->iconSize());
}

void SmartEventWidget::addFilters(FilterList &filter) const
{
    // The event list always sends its dates.
    filter.append(PeriodDates::filterItems(m_ui->dateBegin->date(), m_ui->dateEnd->date()));
    // Each text travels with the state of its exclude box. The names are plain literals, not
    // passed through tr, so that they stay the same in every language.
    filter.add("Station", stationFilterText(), m_ui->cbExcludeStation->isChecked());
    filter.add("Type", m_ui->cboType->currentText(), m_ui->cbExcludeType->isChecked());
    filter.addPath("Group", m_ui->lneGroup->text(), m_ui->cbExcludeGroup->isChecked());
    filter.add("Item", m_ui->lneItem->text(), m_ui->cbExcludeItem->isChecked());
    filter.add("Description", m_ui->lneDescription->text(),
               m_ui->cbExcludeDescription->isChecked());
    filter.add("SubItem", m_ui->lneSubitem->text(), m_ui->cbExcludeSubItem->isChecked());
    filter.add("Value", m_ui->lneValue->text(), m_ui->cbExcludeValue->isChecked());
    filter.add("User", m_ui->lneUser->text(), m_ui->cbExcludeUser->isChecked());
    filter.add("Comment", m_ui->lneComment->text(), m_ui->cbExcludeComment->isChecked());
}

/// The sort keys of the server, by column; the date column and any other sort on the stamp.
const char *SmartEventWidget::sortKey(int column) const
{
    switch (column) {
    case EventListModel::GroupColumn:
        return "Group";
    case EventListModel::StationColumn:
        return "Station";
    case EventListModel::TypeColumn:
        return "Type";
    case EventListModel::DescriptionColumn:
        return "Description";
    case EventListModel::ItemColumn:
        return "Item";
    case EventListModel::SubitemColumn:
        return "SubItem";
    case EventListModel::ValueColumn:
        return "Value";
    case EventListModel::UserColumn:
        return "User";
    case EventListModel::CommentColumn:
        return "Comment";
    }
    return "Stamp";
}

void SmartEventWidget::refreshEventView(qint16 iFunction)
{
    refreshList(iFunction);
}

void SmartEventWidget::refreshEventView()
{
    refreshList(ShowPage);
}

void SmartEventWidget::initEventView()
{
    adoptLinesThatFit();
}

void SmartEventWidget::alignColumnsUnderFilters()
{
    // Each header section reaches from its filter's left edge to the next filter's, so that
    // the headers stand under their captions whatever the style's spacing; the dates share
    // one section, and the last column takes the rest. Hidden filters take no room.
    QHeaderView *header = m_ui->tableView->horizontalHeader();
    const QGridLayout *filters = m_ui->gridLayout;
    // The grid has one cell more than the table has columns, because begin and end date both stand
    // over the date column. A column's filter is therefore in cell column + 1.
    constexpr int lastCell = EventListModel::CommentColumn + 1;
    // Before the layout has run, the cells have no useful positions and the widths would come out
    // as zero or less, so nothing is resized then, nor while the header lacks some of its
    // sections.
    if (header->count() != EventListModel::ColumnCount ||
        filters->cellRect(0, lastCell).left() <= filters->cellRect(0, 0).left())
        return;
    const auto left = [filters](int cell) { return filters->cellRect(0, cell).left(); };
    const int tableLeft = m_ui->tableView->mapTo(this, QPoint(header->x(), 0)).x();
    const auto cellOf = [](int column) { return column + 1; };
    // Passes over hidden columns, so that the section before one closes the gap: with the group
    // hidden, the date section ends where the station filter begins. -1 says that no shown column
    // follows.
    const auto nextShownCell = [&](int column) {
        for (int next = column + 1; next < EventListModel::ColumnCount; ++next) {
            if (!header->isSectionHidden(next))
                return cellOf(next);
        }
        return -1;
    };
    int lastShown = EventListModel::StampColumn;
    for (int column = EventListModel::StampColumn; column < EventListModel::ColumnCount; ++column) {
        if (header->isSectionHidden(column))
            continue;
        lastShown = column;
        const int next = nextShownCell(column);
        if (next < 0)
            break;
        // The date section starts at the table's own edge, since cellOf would give the cell of the
        // end date. With the table at 10 and the group filter at 200 it becomes 190 wide.
        const int begin = column == EventListModel::StampColumn ? tableLeft : left(cellOf(column));
        header->resizeSection(column, left(next) - begin);
    }
    // The header's own stretch keeps the last section at least as wide as it was, which
    // pushed it past the table's edge: it gets what is left here.
    const int rest = m_ui->tableView->viewport()->width() - header->sectionPosition(lastShown);
    header->resizeSection(lastShown, qMax(rest, header->minimumSectionSize()));
}

void SmartEventWidget::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        m_ui->retranslateUi(this);
    QWidget::changeEvent(event);
}

void SmartEventWidget::periodChosen()
{
    requestList();
}

void SmartEventWidget::setStationFilter(const QString &stationName)
{
    chooseExactText(m_ui->cboStation, stationName);
}

void SmartEventWidget::setTypeFilter(const QString &type)
{
    chooseExactText(m_ui->cboType, type);
}

void SmartEventWidget::resetFilter()
{
    for (QLineEdit *edit : {m_ui->lneItem, m_ui->lneSubitem, m_ui->lneDescription, m_ui->lneValue,
                            m_ui->lneUser, m_ui->lneComment, m_ui->lneGroup})
        edit->clear();
    m_ui->dateEnd->setDate(todayForEvents());
    // For the type, index 0 is the empty entry, which lifts the filter. Items that chooseExactText
    // appended stay in the combos.
    m_ui->cboStation->setCurrentIndex(0);
    m_ui->cboType->setCurrentIndex(0);
    for (QCheckBox *exclude :
         {m_ui->cbExcludeGroup, m_ui->cbExcludeStation, m_ui->cbExcludeType,
          m_ui->cbExcludeDescription, m_ui->cbExcludeItem, m_ui->cbExcludeSubItem,
          m_ui->cbExcludeValue, m_ui->cbExcludeUser, m_ui->cbExcludeComment})
        exclude->setChecked(false);
    firstPage();
}

void SmartEventWidget::showFilterInFields(int column, const QString &text, bool exclude)
{
    constexpr int dateLength = 10;
    // Indexed by column, so the entries must follow the order of the model's columns; otherwise a
    // value lands in another column's field. Station and type have no line edit because they are
    // combos, and the date's entry merely keeps the place.
    const struct
    {
        QLineEdit *edit;
        QCheckBox *exclude;
    } texts[] = {
        {nullptr, nullptr},
        {m_ui->lneGroup, m_ui->cbExcludeGroup},
        {nullptr, m_ui->cbExcludeStation},
        {nullptr, m_ui->cbExcludeType},
        {m_ui->lneDescription, m_ui->cbExcludeDescription},
        {m_ui->lneItem, m_ui->cbExcludeItem},
        {m_ui->lneSubitem, m_ui->cbExcludeSubItem},
        {m_ui->lneValue, m_ui->cbExcludeValue},
        {m_ui->lneUser, m_ui->cbExcludeUser},
        {m_ui->lneComment, m_ui->cbExcludeComment},
    };
    if (column == EventListModel::StampColumn) {
        // The first ten characters hold the date: "15-03-2024 12:30:45" gives "15-03-2024". Both
        // ends are set to it, which narrows the period to that day. exclude plays no part for a
        // date, and a text that is no date leaves the period alone.
        const QDate day = QDate::fromString(text.left(dateLength), QStringLiteral("dd-MM-yyyy"));
        if (day.isValid()) {
            m_ui->dateBegin->setDate(day);
            m_ui->dateEnd->setDate(day);
        }
    } else if (column > EventListModel::StampColumn && column < EventListModel::ColumnCount) {
        if (column == EventListModel::StationColumn)
            setStationFilter(text);
        else if (column == EventListModel::TypeColumn)
            setTypeFilter(text);
        else // the cell's value whole, though its filter field takes less in typing
            storedfield::fill(texts[column].edit, text);
        texts[column].exclude->setChecked(exclude);
    }
    // Goes back to the first page before asking, as the page reached under the old filter may not
    // exist in the narrowed list.
    firstPage();
    requestList();
}

void SmartEventWidget::buildSmartEventList(qint16 iFunction, qint16 iCompressie,
                                           const QByteArray &events)
{
    // An answer this window does not wait for is dropped here, before the work of unpacking and
    // parsing.
    if (!awaitsAnswer(iFunction))
        return;
    if (iFunction != ShowPage && iFunction != Print && iFunction != Export) {
        qCDebug(lcEventList) << "answer for purpose" << iFunction << "ignored";
        return;
    }
    // The parser takes a hash, so the store's map is copied for each answer. Without a store it
    // stays empty and the list is parsed all the same.
    QHash<int, QString> names;
    if (m_memory) {
        const QMap<int, QString> numbers = m_memory->stationNumberMap();
        names.reserve(numbers.size());
        for (auto it = numbers.cbegin(); it != numbers.cend(); ++it)
            names.insert(it.key(), it.value());
    }
    EventListAnswer answer =
        EventListParser(std::move(names)).parse(wire::unpackPayload(iCompressie, events));
    switch (iFunction) {
    case ShowPage:
        // The pager takes its numbers from a shown page only; the print and export branches leave
        // them alone. It is updated before updatePageSelector, so that the selector can follow the
        // new totals.
        m_pager.setAnswer(answer.startLine, answer.totalLines);
        m_model->setRows(std::move(answer.rows));
        updatePageSelector();
        break;
    case Print:
        printRows(std::move(answer.rows));
        break;
    case Export:
        exportRows(std::move(answer.rows));
        break;
    }
}
