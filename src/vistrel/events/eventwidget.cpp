// Copyright (c) Vistrel developers
// The older event list: construction, the period, the answer, the filters and paging.
#include "events/eventwidget.h"

#include "data/dbmemory.h"
#include "data/numberfilterproxymodel.h"
#include "data/sortfilterproxymodel.h"
#include "events/eventlistmodel.h"
#include "events/eventlistparser.h"
#include "events/eventresources.h"
#include "events/logging.h"
#include "events/stationitems.h"
#include "ui_eventwidget.h"
#include "ui/buttonicons.h"
#include "wire/compression.h"

#include <QDialog>
#include <QHeaderView>
#include <QMenu>

#include <utility>

// A named namespace: the library compiles as unity units beside the other event windows.
namespace olderlist {

// Shows the events of a chosen period, loaded together and then filtered, sorted and paged in the
// window. The constructor builds the form, the model and the shared controls, registers with the
// client and asks for the first period. buildEventList() takes the answer, fills the model and
// then sets the page, the order and the column widths. The filter proxy's dates at that moment are
// kept as the loaded period. Choosing the last events or refreshing sets filters on the proxy and
// goes back to the first page.
constexpr int hintSide = 180;
constexpr int leastSide = 50;
/// The widest a column is sized to its texts (pixels); a long description does not push the
/// others out of view.
constexpr int widestColumn = 250;
constexpr int firstPeriodDays = -31;

/// The columns the older list shows, in its order: the newer list's without the group.
const QVector<int> &shownColumns()
{
    // A place in this list is the column number the model presents: 0 for the date, 2 for the
    // type, 3 for the description, 8 for the comment. TypeShown, DescriptionShown and the other
    // numbers of shown columns must agree with it.
    static const QVector<int> columns = {
        EventListModel::StampColumn,  EventListModel::StationColumn,
        EventListModel::TypeColumn,   EventListModel::DescriptionColumn,
        EventListModel::ItemColumn,   EventListModel::SubitemColumn,
        EventListModel::ValueColumn,  EventListModel::UserColumn,
        EventListModel::CommentColumn};
    return columns;
}

} // namespace olderlist

EventWidget::EventWidget(TcpClient *tcpClient, DBMemory *dataStore, const QString &stationName,
                         QWidget *parent, int iconSize)
    : ClientListWidget(dataStore, parent)
    , m_ui(std::make_unique<Ui::EventWidget>())
{
    // Two equal ends make the loaded period empty until an answer sets them.
    m_loadedBegin = QDateTime::fromMSecsSinceEpoch(0, Qt::UTC);
    m_loadedEnd = m_loadedBegin;
    // Must come before setupUi() and the icons below, as paths under ":/" find nothing until the
    // resources are registered.
    initEventResources();
    m_ui->setupUi(this);
    m_ui->last10Button->setIcon(
        checkableIcon(QStringLiteral("last_10"), QStringLiteral("_checked")));
    m_ui->last20Button->setIcon(
        checkableIcon(QStringLiteral("last_20"), QStringLiteral("_checked")));
    m_ui->last30Button->setIcon(
        checkableIcon(QStringLiteral("last_30"), QStringLiteral("_checked")));
    m_ui->addEventButton->setIcon(QIcon(QStringLiteral(":/addevent")));
    // The page size follows the table's height; a count the user could type would do nothing.
    m_ui->label_2->hide();
    m_ui->spNrLines->hide();

    Controls controls = namedControls(*m_ui);
    controls.dateBegin = m_ui->dateBegin;
    controls.dateEnd = m_ui->dateEnd;
    controls.stations = m_ui->cboStation;
    // The period and last-n buttons exclude each other.
    controls.periodButtons = {m_ui->dayButton,   m_ui->weekButton,   m_ui->monthButton,
                              m_ui->yearButton,  m_ui->last10Button, m_ui->last20Button,
                              m_ui->last30Button};
    setUpControls(controls);
    m_model = new EventListModel(false, this);
    // Set ahead of setUpTable(), so the reset this causes happens before a view is attached.
    m_model->setPresentedColumns(olderlist::shownColumns());
    setUpTable(m_model, StationShown);
    QTableView *table = m_ui->tableView;
    // The order is set on the filter proxy by date, so a click on a header must not change it.
    table->setSortingEnabled(false);
    table->horizontalHeader()->setSectionsClickable(false);

    initPeriodButtons();
    // Comes after initPeriodButtons(), which fills the station box.
    if (!stationName.isEmpty())
        setStationFilter(stationName);
    if (iconSize > 0)
        setIconSize(QSize(iconSize, iconSize));

    if (tcpClient) {
        // Registration goes first, because requestPeriod() returns without asking while there is
        // no client.
        m_registration.reset(tcpClient, this);
        requestPeriod(m_ui->dateBegin->date(), m_ui->dateEnd->date());
        // The proxy gets the same dates as the request, since buildModelEventList() reads them
        // back as the loaded period.
        m_filterModel->setFilterMaximumDate(m_ui->dateEnd->date());
        m_filterModel->setFilterMinimumDate(m_ui->dateBegin->date());
        // Local copies let the queued call run in the client's thread without touching this
        // widget.
        TcpClient *client = m_registration.client();
        const qint16 widgetRef = m_registration.widgetRef();
        QMetaObject::invokeMethod(
            client, [client, widgetRef] { client->requestLogboekCategories(widgetRef, 0); },
            Qt::QueuedConnection);
    }

    connect(table, &QTableView::customContextMenuRequested, this,
            &EventWidget::showEventContextMenu);
    connect(m_ui->refreshButton, &QPushButton::clicked, this, &EventWidget::refreshEventView);
    // Export hangs on the write right just as adding an event does; without it both buttons are
    // disabled and left unconnected.
    if (mayWrite()) {
        connect(m_ui->exportButton, &QPushButton::clicked, this, &EventWidget::exportEvents);
        connect(m_ui->addEventButton, &QPushButton::clicked, this, &EventWidget::addEvent);
    } else {
        m_ui->exportButton->setEnabled(false);
        m_ui->addEventButton->setEnabled(false);
    }
    connect(table, &QTableView::doubleClicked, this, &EventWidget::itemDoubleClicked);
    createActions();
}

// Defined here, where ui_eventwidget.h makes Ui::EventWidget complete, which its unique_ptr needs
// in order to delete it.
EventWidget::~EventWidget() = default;

QSize EventWidget::sizeHint() const
{
    return QSize(olderlist::hintSide, olderlist::hintSide);
}

QSize EventWidget::minimumSizeHint() const
{
    return QSize(olderlist::leastSide, olderlist::leastSide);
}

void EventWidget::initPeriodButtons()
{
    initPeriodDates(olderlist::firstPeriodDays);
    if (m_memory)
        stationitems::fill(m_ui->cboStation, m_memory->stations());
    fillTypeCombo();
    m_ui->dayButton->setToolTip(tr("day event list"));
    m_ui->weekButton->setToolTip(tr("week event list"));
    m_ui->monthButton->setToolTip(tr("Month event list"));
    m_ui->yearButton->setToolTip(tr("Year event list"));
    connectPeriodButtons();
    // Each last-n button with the number of newest events it keeps; hidden for now.
    const std::pair<QPushButton *, int> lastButtons[] = {
        {m_ui->last10Button, 10}, {m_ui->last20Button, 20}, {m_ui->last30Button, 30}};
    for (const auto &[button, count] : lastButtons) {
        // The init captures are needed because C++17 does not let a lambda capture structured
        // bindings by name.
        connect(button, &QPushButton::toggled, this,
                [this, chosen = button, limit = count](bool on) {
                    // The signal also comes when a button is released; acting on that would set
                    // the limit of the button just left.
                    if (on)
                        selectLastEvents(chosen, limit);
                });
        button->hide();
    }
    connect(m_ui->printButton, &QPushButton::clicked, this, &EventWidget::printButtonClicked);
}

void EventWidget::fillTypeCombo()
{
    // The empty first entry lets the user choose no type, and refreshEventView() then passes on an
    // empty text.
    m_ui->cboType->addItems({QString(), tr("Alarm"), tr("Change"), tr("Setpoint"), tr("System")});
}

bool EventWidget::mayWrite() const
{
    // Without a data store there is no right to write.
    return m_memory && m_memory->hasPrivilege(Privilege::EventList, Access::Write);
}

void EventWidget::requestPeriod(const QDate &begin, const QDate &end)
{
    if (!m_registration.client())
        return;
    const QString format = QStringLiteral("yyyyMMddHHmmss");
    const QString start = QDateTime(begin, QTime(0, 0)).toString(format);
    // The last second of the end day makes both days count in full: 1 to 2 March 2024 is sent as
    // "20240301000000" to "20240302235959".
    const QString stop = QDateTime(end, QTime(23, 59, 59)).toString(format);
    qCDebug(lcEventList) << "asking for the events from" << start << "to" << stop;
    m_registration.request([start, stop](TcpClient &client, qint16 widgetRef) {
        client.RequestEventList(widgetRef, start, stop);
    });
}

void EventWidget::setIconSize(const QSize &iconSize)
{
    buttonicons::setIconSize({m_ui->dayButton, m_ui->weekButton, m_ui->monthButton,
                              m_ui->yearButton, m_ui->printButton, m_ui->exportButton,
                              m_ui->last10Button, m_ui->last20Button, m_ui->last30Button,
                              m_ui->refreshButton, m_ui->addEventButton},
                             iconSize);
}

void EventWidget::buildEventList(qint16 iCompressie, const QByteArray &events)
{
    buildModelEventList(iCompressie, events);
}

void EventWidget::buildModelEventList(qint16 iCompressie, const QByteArray &events)
{
    // The station names come from the data store; without one the answer is dropped and the rows
    // stay as they were.
    if (!m_memory)
        return;
    const QMap<int, QString> numbers = m_memory->stationNumberMap();
    QHash<int, QString> names;
    names.reserve(numbers.size());
    for (auto it = numbers.cbegin(); it != numbers.cend(); ++it)
        names.insert(it.key(), it.value());
    // An empty payload is not unpacked; it gives no rows and so empties the list.
    const QByteArray text =
        events.isEmpty() ? QByteArray() : wire::unpackPayload(iCompressie, events);
    m_model->setRows(EventListParser(std::move(names)).parseEvents(text));
    qCDebug(lcEventList) << "period answer with" << m_model->rowCount() << "events";
    m_loadedBegin = m_filterModel->filterMinimumDate();
    m_loadedEnd = m_filterModel->filterMaximumDate();
    // A new answer starts at page 0, since the page shown before may lie beyond the new rows.
    m_pageModel->setPage(0, pageSizeThatFits());
    // Column 0 is the date, so the newest event comes first.
    m_filterModel->sort(0, Qt::DescendingOrder);
    updatePageSelector();
    // The columns take their texts' widths and the description what room is left, so that
    // every column stays in view beside the station tree.
    QTableView *table = m_ui->tableView;
    // Widths are measured once the rows, page and order are in place, because they depend on the
    // texts the table holds.
    table->resizeColumnsToContents();
    // A column measured at 400 pixels is cut to 250, while one of 90 stays at 90.
    for (int column = 0; column < m_pageModel->columnCount(); ++column)
        table->setColumnWidth(column, qMin(table->columnWidth(column), olderlist::widestColumn));
    // The spare room is meant for the description alone, so the last column must not stretch as
    // well.
    table->horizontalHeader()->setStretchLastSection(false);
    table->horizontalHeader()->setSectionResizeMode(DescriptionShown, QHeaderView::Stretch);
}

void EventWidget::selectLastEvents(QAbstractButton *chosen, int count)
{
    chooseOnly(chosen);
    resetFilter();
    // Set after resetFilter(), so that the reset cannot undo the limit.
    m_filterModel->setRowLimit(count);
    // Oldest first here, unlike the order a new answer gets, so the latest event stands at the
    // end.
    m_filterModel->sort(0, Qt::AscendingOrder);
    showFirstPage();
}

void EventWidget::refreshEventView()
{
    applyPeriod();
    applyStationChoice();
    m_filterModel->setColumnFilter(TypeShown, m_ui->cboType->currentText().trimmed());
    const QLineEdit *const edits[] = {m_ui->lneDescription, m_ui->lneItem, m_ui->lneSubitem,
                                      m_ui->lneValue,       m_ui->lneUser, m_ui->lneComment};
    // The edits follow the shown columns from the description on, so the counter runs from 3 for
    // the description through 4 for the item to 8 for the comment. A column moved in
    // shownColumns() has to move in this array too.
    int column = DescriptionShown;
    // Empty fields are passed on as well, so clearing a field replaces the filter text it gave
    // before.
    for (const QLineEdit *edit : edits)
        m_filterModel->setColumnFilter(column++, edit->text().trimmed());
    // The new filters may leave fewer pages than the one on view.
    showFirstPage();
}
