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
#include "net/compressionsetting.h"
#include "net/tcpclient.h"
#include "ui_smarteventwidget.h"
#include "wire/compression.h"

#include <QDialog>
#include <QHeaderView>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QRegularExpressionValidator>
#include <QTimer>

#include <algorithm>

namespace {

constexpr int defaultIconSide = 32;
constexpr int fallbackRowHeight = 20;
constexpr int stationDigits = 3;
constexpr int decimal = 10;
constexpr int weekDays = 7;
constexpr int shortestMonth = 28;
constexpr int yearDays = 365;
/// The periods of the period buttons: how many days before today they begin.
constexpr int dayPeriod = 0;
constexpr int weekPeriod = -7;
constexpr int monthPeriod = -31;
constexpr int yearPeriod = -365;
const QChar columnSeparator = QLatin1Char('|');

/// The sort keys of the server, by column; the date column and any other sort on the stamp.
const char *eventSortKey(int column)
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

QDate todayForEvents()
{
    return Clock::instance().now().date();
}

/// Makes the item with exactly the text current, appending it (without data) when the combo
/// lacks it.
void chooseExactText(QComboBox *combo, const QString &text)
{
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
    : QWidget(parent)
    , m_ui(std::make_unique<Ui::SmartEventWidget>())
    , m_mainWindow(parent)
    , m_memory(memory)
{
    initEventResources();
    m_ui->setupUi(this);
    m_periodDays = station.isEmpty() ? 1 : weekDays;
    initPeriodControls();

    if (!station.isEmpty()) {
        setStationFilter(station);
        const int blank = station.indexOf(QLatin1Char(' '));
        const QString name = blank > 0 ? station.mid(blank + 1) : station;
        const QString number = memory ? memory->stationNumberByName(name) : QString();
        if (!number.isEmpty())
            m_iLokNr = number.toInt(nullptr, decimal);
    }
    if (!type.isEmpty())
        setTypeFilter(type);

    connect(m_ui->pbNext, &QPushButton::clicked, this, &SmartEventWidget::nextPage);
    connect(m_ui->pbPrev, &QPushButton::clicked, this, &SmartEventWidget::prevPage);
    connect(m_ui->pbFirstPage, &QPushButton::clicked, this, &SmartEventWidget::firstPage);
    connect(m_ui->pbLastPage, &QPushButton::clicked, this, &SmartEventWidget::lastPage);
    connect(m_ui->cbPage, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &SmartEventWidget::pageChanged);
    connect(m_ui->spNrLines, qOverload<int>(&QSpinBox::valueChanged), this,
            [this](int lines) { nrLinesChanged(QString::number(lines)); });
    m_ui->cbPage->lineEdit()->setReadOnly(true);
    m_ui->cbPage->lineEdit()->setAlignment(Qt::AlignHCenter);

    if (iconSize > 0)
        setIconSize(QSize(iconSize, iconSize));
    if (tcpClient) {
        m_registration.reset(tcpClient, this);
        // Nothing answers a print or export once the connection that carried it is gone.
        connect(tcpClient, &TcpClient::disconnectedFromServer, this,
                &SmartEventWidget::forgetPendingRequests);
        const qint16 widgetRef = m_registration.widgetRef();
        QMetaObject::invokeMethod(
            tcpClient,
            [tcpClient, widgetRef] { tcpClient->requestSmartEventCategories(widgetRef, 0); },
            Qt::QueuedConnection);
    }
    setUpTable();
    if (memory && memory->hasStationPrivilege(Privilege::EventList, Access::Write, m_iLokNr)) {
        connect(m_ui->exportButton, &QToolButton::clicked, this, &SmartEventWidget::exportEvents);
        connect(m_ui->addEventButton, &QToolButton::clicked, this, &SmartEventWidget::addEvent);
    } else {
        m_ui->exportButton->setEnabled(false);
        m_ui->addEventButton->setEnabled(false);
    }
    if (memory) {
        if (serverKind())
            m_ui->lblType->setText(tr("Action"));
        const QStringList columns = memory->user().hiddenEventColumns().split(columnSeparator);
        for (const QString &column : columns) {
            bool ok = false;
            const int number = column.toInt(&ok, decimal);
            if (ok)
                hideColumnFilter(number);
        }
    }
    connect(m_ui->tableView, &QTableView::doubleClicked, this,
            &SmartEventWidget::itemDoubleClicked);
    createActions();
    QTimer::singleShot(firstSizingDelayMs, this, &SmartEventWidget::initEventView);
}

SmartEventWidget::~SmartEventWidget()
{
    // A log-off closes the window while one of its dialogs or its print preview may be open,
    // on the stack of the code that asked: they leave the window, so that it does not delete
    // them under that code, and close, so that it returns and finds the window gone.
    const auto dialogs = findChildren<QDialog *>();
    for (QDialog *dialog : dialogs) {
        dialog->setParent(nullptr);
        QMetaObject::invokeMethod(dialog, &QWidget::close, Qt::QueuedConnection);
    }
}

QTableView *SmartEventWidget::tableView() const
{
    return m_ui->tableView;
}

bool SmartEventWidget::serverKind() const
{
    return m_memory && m_memory->tarnelDllServer();
}

void SmartEventWidget::initPeriodControls()
{
    const QDate now = todayForEvents();
    for (QDateEdit *edit : {m_ui->dateBegin, m_ui->dateEnd}) {
        edit->setMaximumDate(now);
        edit->setDate(now);
    }
    fillStationCombo();
    fillTypeCombo();
    if (m_periodDays > 1)
        m_ui->dateBegin->setDate(now.addDays(1 - m_periodDays));
    // The check states are set before the buttons are connected, so that setting them asks
    // nothing.
    m_ui->dayButton->setChecked(m_periodDays <= 1);
    m_ui->weekButton->setChecked(m_periodDays == weekDays);
    m_ui->monthButton->setChecked(m_periodDays >= shortestMonth && m_periodDays < yearDays);
    m_ui->yearButton->setChecked(m_periodDays >= yearDays);
    connect(m_ui->dayButton, &QToolButton::toggled, this, &SmartEventWidget::toggleDayButton);
    connect(m_ui->weekButton, &QToolButton::toggled, this, &SmartEventWidget::toggleWeekButton);
    connect(m_ui->monthButton, &QToolButton::toggled, this, &SmartEventWidget::toggleMonthButton);
    connect(m_ui->yearButton, &QToolButton::toggled, this, &SmartEventWidget::toggleYearButton);
    for (QAbstractButton *button : {m_ui->last10Button, m_ui->last20Button, m_ui->last30Button})
        button->hide();
    connect(m_ui->printButton, &QToolButton::clicked, this, &SmartEventWidget::printButtonClicked);

    // "|" separates the items of the request, which have no escape; the group path alone is
    // sent with ";" in its place.
    const QRegularExpression noSeparator(QStringLiteral("[^|]*"));
    for (QLineEdit *edit : {m_ui->lneDescription, m_ui->lneItem, m_ui->lneSubitem, m_ui->lneValue,
                            m_ui->lneUser, m_ui->lneComment})
        edit->setValidator(new QRegularExpressionValidator(noSeparator, edit));
    m_ui->cboType->lineEdit()->setValidator(
        new QRegularExpressionValidator(noSeparator, m_ui->cboType));
}

void SmartEventWidget::fillStationCombo()
{
    QComboBox *combo = m_ui->cboStation;
    combo->clear();
    combo->addItem(QString());
    if (!m_memory)
        return;
    QVector<QPair<QString, QString>> items;
    const QMap<QString, StationEntry> &stations = m_memory->stations();
    for (const StationEntry &entry : stations) {
        if (entry.referenceNumber() > 0)
            items.append({QStringLiteral("%1 ").arg(entry.referenceNumber(), stationDigits, decimal,
                                                    QLatin1Char('0')) +
                              entry.name(),
                          entry.name()});
        else
            items.append({entry.name(), QString()});
    }
    std::stable_sort(items.begin(), items.end(),
                     [](const auto &a, const auto &b) { return a.first < b.first; });
    for (const auto &item : qAsConst(items))
        combo->addItem(item.first, item.second.isEmpty() ? QVariant() : QVariant(item.second));
    combo->setCurrentIndex(0);
}

void SmartEventWidget::fillTypeCombo()
{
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
    m_model = new EventListModel(serverKind(), this);
    QTableView *table = m_ui->tableView;
    table->setModel(m_model);
    table->setContextMenuPolicy(Qt::CustomContextMenu);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setAlternatingRowColors(true);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    // The server sorts: the view never does, a click on a header only asks anew.
    table->setSortingEnabled(false);
    QHeaderView *header = table->horizontalHeader();
    header->setSectionResizeMode(QHeaderView::Interactive);
    header->setSortIndicatorShown(true);
    header->setSectionsClickable(true);
    table->verticalHeader()->setDefaultSectionSize(fallbackRowHeight);
    table->verticalHeader()->hide();
    // Set before the sort slot listens: the first request is the one with the lines that fit.
    header->setSortIndicator(EventListModel::StampColumn, Qt::DescendingOrder);
    connect(header, &QHeaderView::sortIndicatorChanged, this,
            &SmartEventWidget::sortIndicatorChanged);
    connect(table, &QTableView::customContextMenuRequested, this,
            &SmartEventWidget::showEventContextMenu);
    connect(m_ui->refreshButton, &QToolButton::clicked, this,
            &SmartEventWidget::refreshButtonPressed);
}

void SmartEventWidget::hideColumnFilter(int column)
{
    QWidget *caption = nullptr;
    QWidget *exclude = nullptr;
    QWidget *input = nullptr;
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
    for (QWidget *widget : {caption, exclude, input})
        widget->hide();
}

void SmartEventWidget::setIconSize(const QSize &iconSize)
{
    const QSize size = iconSize.width() > 0 ? iconSize : QSize(defaultIconSide, defaultIconSide);
    for (QToolButton *button :
         {m_ui->dayButton, m_ui->weekButton, m_ui->monthButton, m_ui->yearButton, m_ui->printButton,
          m_ui->last10Button, m_ui->last20Button, m_ui->last30Button, m_ui->refreshButton,
          m_ui->addEventButton, m_ui->exportButton})
        button->setIconSize(size);
}

QStringList SmartEventWidget::filterList(qint16 iFunction) const
{
    // The event list always sends its dates.
    FilterList filter;
    filter.append(PeriodDates::filterItems(m_ui->dateBegin->date(), m_ui->dateEnd->date()));

    const QComboBox *stations = m_ui->cboStation;
    QString station = stations->currentText().trimmed();
    const QString name = stations->currentData().toString();
    if (stations->currentIndex() >= 0 && stations->itemText(stations->currentIndex()) == station &&
        !name.isEmpty())
        station = name;
    filter.add("Station", station, m_ui->cbExcludeStation->isChecked());
    filter.add("Type", m_ui->cboType->currentText(), m_ui->cbExcludeType->isChecked());
    filter.addPath("Group", m_ui->lneGroup->text(), m_ui->cbExcludeGroup->isChecked());
    filter.add("Item", m_ui->lneItem->text(), m_ui->cbExcludeItem->isChecked());
    filter.add("Description", m_ui->lneDescription->text(),
               m_ui->cbExcludeDescription->isChecked());
    filter.add("SubItem", m_ui->lneSubitem->text(), m_ui->cbExcludeSubItem->isChecked());
    filter.add("Value", m_ui->lneValue->text(), m_ui->cbExcludeValue->isChecked());
    filter.add("User", m_ui->lneUser->text(), m_ui->cbExcludeUser->isChecked());
    filter.add("Comment", m_ui->lneComment->text(), m_ui->cbExcludeComment->isChecked());

    filter.addPaging(m_pager.pageSize(), m_pager.startLine(), iFunction != ShowPage);
    if (m_sortColumn >= 0)
        filter.addSort(eventSortKey(m_sortColumn), m_sortAscending);
    return filter.items();
}

qint16 SmartEventWidget::compressionLevel() const
{
    return compressionsetting::of(m_mainWindow, 0);
}

void SmartEventWidget::refreshEventView(qint16 iFunction)
{
    TcpClient *client = m_registration.client();
    if (!client)
        return;
    const QStringList filter = filterList(iFunction);
    const qint16 compression = compressionLevel();
    const qint16 widgetRef = m_registration.widgetRef();
    qCDebug(lcEventList) << "asking for events, purpose" << iFunction;
    QMetaObject::invokeMethod(
        client,
        [client, widgetRef, iFunction, compression, filter] {
            client->RequestSmartEventList(widgetRef, iFunction, compression, filter);
        },
        Qt::QueuedConnection);
}

void SmartEventWidget::refreshEventView()
{
    refreshEventView(ShowPage);
}

void SmartEventWidget::requestList(qint16 iFunction)
{
    QMetaObject::invokeMethod(
        this, [this, iFunction] { refreshEventView(iFunction); }, Qt::QueuedConnection);
}

void SmartEventWidget::refreshButtonPressed()
{
    refreshEventView(ShowPage);
}

void SmartEventWidget::updatePageSelector()
{
    QComboBox *pages = m_ui->cbPage;
    const QSignalBlocker blocker(pages);
    m_pager.setPageSize(m_ui->spNrLines->value());
    m_pager.setAnswer(m_pager.startLine(), m_pager.totalLines());
    const int count = m_pager.pageCount();
    for (int page = pages->count(); page < count; ++page) {
        pages->addItem(QString::number(page + 1), page + 1);
        pages->setItemData(page, Qt::AlignCenter, Qt::TextAlignmentRole);
    }
    while (pages->count() > count)
        pages->removeItem(pages->count() - 1);
    m_ui->lbTotal->setText(QString::number(count));
    if (pages->count() > 0 && m_pager.pageSize() > 0)
        pages->setCurrentIndex(qMin(m_pager.currentPage(), pages->count() - 1));
    pages->lineEdit()->setReadOnly(true);
    pages->lineEdit()->setAlignment(Qt::AlignHCenter);
}

void SmartEventWidget::firstPage()
{
    m_pager.first();
    updatePageSelector();
    requestList();
}

void SmartEventWidget::prevPage()
{
    m_pager.previous();
    updatePageSelector();
    requestList();
}

void SmartEventWidget::nextPage()
{
    m_pager.next();
    updatePageSelector();
    requestList();
}

void SmartEventWidget::lastPage()
{
    if (!m_pager.last())
        return;
    updatePageSelector();
    requestList();
}

void SmartEventWidget::pageChanged(int iPageNr)
{
    m_pager.goToPage(iPageNr);
    updatePageSelector();
    requestList();
}

void SmartEventWidget::nrLinesChanged(const QString &newValue)
{
    m_linesChosen = true;
    m_pager.setPageSize(newValue.toInt(nullptr, decimal));
    updatePageSelector();
    requestList();
}

int SmartEventWidget::visibleLines() const
{
    const QTableView *table = m_ui->tableView;
    int rowHeight = table->rowHeight(0);
    if (rowHeight <= 0)
        rowHeight = fallbackRowHeight;
    int available = table->viewport()->height();
    if (available <= 0)
        available = table->height() - table->horizontalHeader()->height();
    const int lines = available / rowHeight;
    if (lines >= 2)
        return lines;
    return m_linesThatFit > 1 ? m_linesThatFit : 1;
}

void SmartEventWidget::initEventView()
{
    adoptLinesThatFit();
}

void SmartEventWidget::adoptLinesThatFit()
{
    // Compared with the lines that fitted last, not with the page size: once the user set the
    // lines, a resize that changes what fits asks again with his lines, one that does not
    // asks nothing.
    const int lines = visibleLines();
    if (lines == m_linesThatFit)
        return;
    m_linesThatFit = lines;
    qCDebug(lcEventList) << "lines that fit:" << lines;
    if (lines > 0 && !m_linesChosen) {
        const QSignalBlocker blocker(m_ui->spNrLines);
        m_ui->spNrLines->setValue(lines);
    }
    updatePageSelector();
    requestList();
}

bool SmartEventWidget::isActiveSubWindow() const
{
    for (QWidget *widget = parentWidget(); widget; widget = widget->parentWidget()) {
        if (auto *subWindow = qobject_cast<QMdiSubWindow *>(widget))
            return subWindow->mdiArea() && subWindow->mdiArea()->activeSubWindow() == subWindow;
    }
    return false;
}

void SmartEventWidget::alignColumnsUnderFilters()
{
    // Each header section reaches from its filter's left edge to the next filter's, so that
    // the headers stand under their captions whatever the style's spacing; the dates share
    // one section, and the last column takes the rest. Hidden filters take no room.
    QHeaderView *header = m_ui->tableView->horizontalHeader();
    const QGridLayout *filters = m_ui->gridLayout;
    constexpr int lastCell = EventListModel::CommentColumn + 1;
    if (header->count() != EventListModel::ColumnCount ||
        filters->cellRect(0, lastCell).left() <= filters->cellRect(0, 0).left())
        return;
    const auto left = [filters](int cell) { return filters->cellRect(0, cell).left(); };
    const int tableLeft = m_ui->tableView->mapTo(this, QPoint(header->x(), 0)).x();
    const auto cellOf = [](int column) { return column + 1; };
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
        const int begin = column == EventListModel::StampColumn ? tableLeft : left(cellOf(column));
        header->resizeSection(column, left(next) - begin);
    }
    // The header's own stretch keeps the last section at least as wide as it was, which
    // pushed it past the table's edge: it gets what is left here.
    const int rest = m_ui->tableView->viewport()->width() - header->sectionPosition(lastShown);
    header->resizeSection(lastShown, qMax(rest, header->minimumSectionSize()));
}

void SmartEventWidget::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    alignColumnsUnderFilters();
    if (isActiveSubWindow())
        adoptLinesThatFit();
}

void SmartEventWidget::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        m_ui->retranslateUi(this);
    QWidget::changeEvent(event);
}

void SmartEventWidget::sortIndicatorChanged(int iLogIndex, Qt::SortOrder sortOrder)
{
    m_sortColumn = iLogIndex;
    m_sortAscending = sortOrder == Qt::AscendingOrder;
    requestList();
}

void SmartEventWidget::choosePeriod(QAbstractButton *button, int days)
{
    for (QAbstractButton *other :
         {m_ui->dayButton, m_ui->weekButton, m_ui->monthButton, m_ui->yearButton})
        other->setChecked(other == button);
    setPeriodDays(days);
    // The event list asks once more after the first page.
    requestList();
}

void SmartEventWidget::toggleDayButton(bool value)
{
    if (value)
        choosePeriod(m_ui->dayButton, dayPeriod);
}

void SmartEventWidget::toggleWeekButton(bool value)
{
    if (value)
        choosePeriod(m_ui->weekButton, weekPeriod);
}

void SmartEventWidget::toggleMonthButton(bool value)
{
    if (value)
        choosePeriod(m_ui->monthButton, monthPeriod);
}

void SmartEventWidget::toggleYearButton(bool value)
{
    if (value)
        choosePeriod(m_ui->yearButton, yearPeriod);
}

void SmartEventWidget::chooseLast(QAbstractButton *button)
{
    for (QAbstractButton *other : {m_ui->last10Button, m_ui->last20Button, m_ui->last30Button})
        other->setChecked(other == button);
    for (QAbstractButton *period :
         {m_ui->dayButton, m_ui->weekButton, m_ui->monthButton, m_ui->yearButton})
        period->setChecked(false);
    resetFilter();
}

void SmartEventWidget::toggle10Button(bool value)
{
    if (value)
        chooseLast(m_ui->last10Button);
}

void SmartEventWidget::toggle20Button(bool value)
{
    if (value)
        chooseLast(m_ui->last20Button);
}

void SmartEventWidget::toggle30Button(bool value)
{
    if (value)
        chooseLast(m_ui->last30Button);
}

void SmartEventWidget::setPeriodDays(int days)
{
    for (QAbstractButton *last : {m_ui->last10Button, m_ui->last20Button, m_ui->last30Button})
        last->setChecked(false);
    const QDate now = todayForEvents();
    m_ui->dateBegin->setMaximumDate(now);
    m_ui->dateEnd->setMaximumDate(now);
    m_ui->dateBegin->setDate(now.addDays(days));
    m_ui->dateEnd->setDate(now);
    firstPage();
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
        else
            texts[column].edit->setText(text);
        texts[column].exclude->setChecked(exclude);
    }
    firstPage();
    requestList();
}

void SmartEventWidget::buildSmartEventList(qint16 iFunction, qint16 iCompressie,
                                           const QByteArray &events)
{
    if (iFunction == Export && m_exportFile.isEmpty()) {
        qCDebug(lcEventList) << "export answer without a file: dropped";
        return;
    }
    if (iFunction == Print && !m_printPending) {
        qCDebug(lcEventList) << "print answer without a print: dropped";
        return;
    }
    if (iFunction != ShowPage && iFunction != Print && iFunction != Export) {
        qCDebug(lcEventList) << "answer for purpose" << iFunction << "ignored";
        return;
    }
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

void SmartEventWidget::forgetPendingRequests()
{
    if (m_printPending || !m_exportFile.isEmpty())
        qCInfo(lcEventList) << "connection ended: pending print or export forgotten";
    m_printPending = false;
    m_exportFile.clear();
}
