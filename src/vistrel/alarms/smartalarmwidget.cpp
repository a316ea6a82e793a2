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
#include "net/compressionsetting.h"
#include "net/tcpclient.h"
#include "ui_smartalarmwidget.h"
#include "ui/childmessageboxes.h"
#include "wire/compression.h"

#include <QHeaderView>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QRegularExpressionValidator>
#include <QSet>
#include <QTimer>

#include <algorithm>
#include <utility>

namespace {

constexpr int defaultIconSide = 32;
constexpr int fallbackRowHeight = 20;
constexpr int stationDigits = 3;
constexpr int decimal = 10;
/// The day before today: what the dates show while no period filters.
constexpr int noPeriodDays = -1;
const QChar columnSeparator = QLatin1Char('|');

/// The sort keys of the server, by column; every other column sorts on the state.
const char *sortKey(int column)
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
    : QWidget(parent)
    , m_ui(std::make_unique<Ui::SmartAlarmWidget>())
    , m_mainWindow(parent)
    , m_memory(memory)
{
    initAlarmResources();
    m_ui->setupUi(this);
    initFilters();
    m_ui->lblSuspendedText->setVisible(memory && memory->tarnelDllServer());

    if (!station.isEmpty()) {
        setStationFilter(station);
        const int blank = station.indexOf(QLatin1Char(' '));
        const QString name = blank > 0 ? station.mid(blank + 1) : station;
        const QString number = memory ? memory->stationNumberByName(name) : QString();
        if (!number.isEmpty())
            m_stationNumber = number.toInt(nullptr, decimal);
    }

    connect(m_ui->pbNext, &QPushButton::clicked, this, &SmartAlarmWidget::nextPage);
    connect(m_ui->pbPrev, &QPushButton::clicked, this, &SmartAlarmWidget::prevPage);
    connect(m_ui->pbFirstPage, &QPushButton::clicked, this, &SmartAlarmWidget::firstPage);
    connect(m_ui->pbLastPage, &QPushButton::clicked, this, &SmartAlarmWidget::lastPage);
    connect(m_ui->cbPage, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &SmartAlarmWidget::pageChanged);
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
                &SmartAlarmWidget::forgetPendingRequests);
    }
    if (memory)
        fillPriorityCombo();
    setUpTable();
    if (memory &&
        memory->hasStationPrivilege(Privilege::AlarmList, Access::Write, m_stationNumber)) {
        connect(m_ui->exportButton, &QToolButton::clicked, this, &SmartAlarmWidget::exportAlarms);
        connect(m_ui->tableView, &QTableView::doubleClicked, this, &SmartAlarmWidget::ackAlarm);
    } else {
        m_ui->exportButton->setEnabled(false);
    }
    if (memory)
        hideUserColumns();
    connect(m_ui->dateBegin, &QDateEdit::dateChanged, this, &SmartAlarmWidget::dateChanged);
    connect(m_ui->dateEnd, &QDateEdit::dateChanged, this, &SmartAlarmWidget::dateChanged);
    setUpContextMenu();

    m_refreshTimer = new QTimer(this);
    m_refreshTimer->setInterval(refreshIntervalMs);
    connect(m_refreshTimer, &QTimer::timeout, this, &SmartAlarmWidget::refreshButtonPressed);
    m_refreshTimer->start();
    QTimer::singleShot(firstSizingDelayMs, this, &SmartAlarmWidget::initAlarmView);
}

SmartAlarmWidget::~SmartAlarmWidget()
{
    // A log-off closes the window while one of its boxes or its print preview may be open, on
    // the stack of the code that asked: they leave the window, so that it does not delete them
    // under that code, and close, so that it returns and finds the window gone.
    closeChildDialogs(this);
}

QTableView *SmartAlarmWidget::tableView() const
{
    return m_ui->tableView;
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
    connect(m_ui->dayButton, &QToolButton::toggled, this, &SmartAlarmWidget::toggleDayButton);
    connect(m_ui->weekButton, &QToolButton::toggled, this, &SmartAlarmWidget::toggleWeekButton);
    connect(m_ui->monthButton, &QToolButton::toggled, this, &SmartAlarmWidget::toggleMonthButton);
    connect(m_ui->yearButton, &QToolButton::toggled, this, &SmartAlarmWidget::toggleYearButton);
    connect(m_ui->noFilterButton, &QToolButton::toggled, this,
            &SmartAlarmWidget::toggleNoFilterButton);
    for (QAbstractButton *button : {m_ui->last10Button, m_ui->last20Button, m_ui->last30Button})
        button->hide();
    connect(m_ui->printButton, &QToolButton::clicked, this, &SmartAlarmWidget::printButtonClicked);

    // "|" separates the items of the request, which have no escape.
    const QRegularExpression noSeparator(QStringLiteral("[^|]*"));
    for (QLineEdit *edit : {m_ui->lneAlarmID, m_ui->lneDescription, m_ui->lneGemeldAan})
        edit->setValidator(new QRegularExpressionValidator(noSeparator, edit));
}

void SmartAlarmWidget::fillStationCombo()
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

void SmartAlarmWidget::fillPriorityCombo()
{
    for (const char *code : {"A", "B", "C", "D", "H"}) {
        const QString key = QLatin1String(code);
        m_priorityDescriptions.insert(key, m_memory->alarmPrioDescription(key));
    }
    QComboBox *combo = m_ui->cboPriority;
    combo->clear();
    combo->addItem(QString(), QString());
    for (auto it = m_priorityDescriptions.cbegin(); it != m_priorityDescriptions.cend(); ++it)
        combo->addItem(it.value(), it.key());
}

void SmartAlarmWidget::setUpTable()
{
    m_model = new AlarmListModel(this);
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
    table->setColumnHidden(AlarmListModel::StateColumn, true);
    table->setColumnHidden(AlarmListModel::ReferenceColumn, true);
    // Set before the sort slot listens: the first request is the one with the lines that fit.
    header->setSortIndicator(AlarmListModel::StatusColumn, Qt::DescendingOrder);
    connect(header, &QHeaderView::sortIndicatorChanged, this,
            &SmartAlarmWidget::sortIndicatorChanged);
    connect(table, &QTableView::customContextMenuRequested, this,
            &SmartAlarmWidget::showAlarmContextMenu);
    connect(m_ui->refreshButton, &QToolButton::clicked, this,
            &SmartAlarmWidget::refreshButtonPressed);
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
    const Hidden hideable[] = {
        {AlarmListModel::GroupColumn, m_ui->lblGroup, m_ui->cbExcludeGroup, m_ui->lneGroup},
        {AlarmListModel::AlarmIdColumn, m_ui->lblAlarmID, m_ui->cbExcludeAlarmId, m_ui->lneAlarmID},
        {AlarmListModel::PriorityColumn, m_ui->lblPriority, m_ui->cbExcludePriority,
         m_ui->cboPriority},
        {AlarmListModel::SentToColumn, m_ui->lblGemeldAan, m_ui->cbExcludeSentTo,
         m_ui->lneGemeldAan},
    };
    const QStringList numbers = m_memory->user().hiddenAlarmColumns().split(columnSeparator);
    for (const QString &number : numbers) {
        bool ok = false;
        const int column = number.toInt(&ok, decimal);
        for (const Hidden &entry : hideable) {
            if (!ok || entry.column != column)
                continue;
            m_ui->tableView->setColumnHidden(column, true);
            for (QWidget *widget : {entry.caption, entry.exclude, entry.input})
                widget->hide();
        }
    }
}

void SmartAlarmWidget::setIconSize(const QSize &iconSize)
{
    const QSize size = iconSize.width() > 0 ? iconSize : QSize(defaultIconSide, defaultIconSide);
    for (QToolButton *button :
         {m_ui->dayButton, m_ui->weekButton, m_ui->monthButton, m_ui->yearButton, m_ui->printButton,
          m_ui->last10Button, m_ui->last20Button, m_ui->last30Button, m_ui->refreshButton,
          m_ui->exportButton})
        button->setIconSize(size);
}

QStringList SmartAlarmWidget::filterList(qint16 iFunction) const
{
    FilterList filter;
    if (!m_ui->noFilterButton->isChecked())
        filter.append(PeriodDates::filterItems(m_ui->dateBegin->date(), m_ui->dateEnd->date()));
    filter.addPath("Group", m_ui->lneGroup->text(), m_ui->cbExcludeGroup->isChecked());

    const QComboBox *stations = m_ui->cboStation;
    QString station = stations->currentText().trimmed();
    const QString name = stations->currentData().toString();
    if (stations->currentIndex() >= 0 && stations->itemText(stations->currentIndex()) == station &&
        !name.isEmpty())
        station = name;
    filter.add("Station", station, m_ui->cbExcludeStation->isChecked());
    filter.add("AlarmId", m_ui->lneAlarmID->text(), m_ui->cbExcludeAlarmId->isChecked());
    filter.add("Description", m_ui->lneDescription->text(),
               m_ui->cbExcludeDescription->isChecked());
    filter.add("Priority", m_ui->cboPriority->currentData().toString(),
               m_ui->cbExcludePriority->isChecked());
    filter.add("SentTo", m_ui->lneGemeldAan->text(), m_ui->cbExcludeSentTo->isChecked());
    const int state = m_ui->cbStatus->currentData().toInt();
    if (state >= AlarmRow::Active && state <= AlarmRow::Acknowledged)
        filter.add("Status", QString::number(state), m_ui->cbExcludeStatus->isChecked());

    filter.addPaging(m_pager.pageSize(), m_pager.startLine(), iFunction != ShowPage);
    if (m_sortColumn >= 0)
        filter.addSort(sortKey(m_sortColumn), m_sortAscending);
    return filter.items();
}

qint16 SmartAlarmWidget::compressionLevel(qint16 withoutMainWindow) const
{
    return compressionsetting::of(m_mainWindow, withoutMainWindow);
}

void SmartAlarmWidget::refreshAlarmView(qint16 iFunction)
{
    const QStringList filter = filterList(iFunction);
    const qint16 compression = compressionLevel(0);
    const qint16 widgetRef = m_registration.widgetRef();
    TcpClient *client = m_registration.client();
    if (!client)
        return;
    qCDebug(lcAlarmList) << "asking for alarms, purpose" << iFunction;
    QMetaObject::invokeMethod(
        client,
        [client, widgetRef, iFunction, compression, filter] {
            client->RequestSmartAlarmList(widgetRef, iFunction, compression, filter);
        },
        Qt::QueuedConnection);
}

void SmartAlarmWidget::requestList(qint16 iFunction)
{
    QMetaObject::invokeMethod(
        this, [this, iFunction] { refreshAlarmView(iFunction); }, Qt::QueuedConnection);
}

void SmartAlarmWidget::refreshButtonPressed()
{
    refreshAlarmView(ShowPage);
}

void SmartAlarmWidget::updatePageSelector()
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

void SmartAlarmWidget::firstPage()
{
    m_pager.first();
    updatePageSelector();
    requestList();
}

void SmartAlarmWidget::prevPage()
{
    m_pager.previous();
    updatePageSelector();
    requestList();
}

void SmartAlarmWidget::nextPage()
{
    m_pager.next();
    updatePageSelector();
    requestList();
}

void SmartAlarmWidget::lastPage()
{
    if (!m_pager.last())
        return;
    updatePageSelector();
    requestList();
}

void SmartAlarmWidget::pageChanged(int iPageNr)
{
    m_pager.goToPage(iPageNr);
    updatePageSelector();
    requestList();
}

void SmartAlarmWidget::nrLinesChanged(const QString &newValue)
{
    m_linesChosenByUser = true;
    m_pager.setPageSize(newValue.toInt(nullptr, decimal));
    updatePageSelector();
    requestList();
}

int SmartAlarmWidget::computeLinesPerPage() const
{
    const QTableView *table = m_ui->tableView;
    int rowHeight = table->rowHeight(0);
    if (rowHeight <= 0)
        rowHeight = fallbackRowHeight;
    int available = table->viewport()->height();
    if (available <= 0)
        available = table->height() - table->horizontalHeader()->height();
    int lines = qMax(1, available / rowHeight);
    if (lines < 2 && m_pager.pageSize() > 1)
        lines = m_pager.pageSize();
    return lines;
}

void SmartAlarmWidget::initAlarmView()
{
    adoptLinesThatFit();
}

void SmartAlarmWidget::adoptLinesThatFit()
{
    const int lines = computeLinesPerPage();
    if (lines == m_pager.pageSize())
        return;
    m_pager.setPageSize(lines);
    if (lines > 0 && !m_linesChosenByUser) {
        const QSignalBlocker blocker(m_ui->spNrLines);
        m_ui->spNrLines->setValue(lines);
    }
    updatePageSelector();
    requestList();
}

bool SmartAlarmWidget::isActiveSubWindow() const
{
    for (QWidget *widget = parentWidget(); widget; widget = widget->parentWidget()) {
        if (auto *subWindow = qobject_cast<QMdiSubWindow *>(widget))
            return subWindow->mdiArea() && subWindow->mdiArea()->activeSubWindow() == subWindow;
    }
    return false;
}

void SmartAlarmWidget::alignColumnsUnderFilters()
{
    // Each header section reaches from its filter's left edge to the next filter's, so that
    // the headers stand under their captions whatever the style's spacing; the dates share
    // one section, and the last column takes the rest.
    QHeaderView *header = m_ui->tableView->horizontalHeader();
    const QGridLayout *filters = m_ui->filterLayout;
    constexpr int lastFilter = AlarmListModel::SentToColumn + 1;
    if (header->count() != AlarmListModel::ColumnCount ||
        filters->cellRect(0, lastFilter).left() <= filters->cellRect(0, 0).left())
        return;
    const auto left = [filters](int cell) { return filters->cellRect(0, cell).left(); };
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
    header->resizeSection(AlarmListModel::SentToColumn,
                          qMax(rest, header->minimumSectionSize()));
}

void SmartAlarmWidget::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    alignColumnsUnderFilters();
    if (isActiveSubWindow())
        adoptLinesThatFit();
}

void SmartAlarmWidget::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        m_ui->retranslateUi(this);
    QWidget::changeEvent(event);
}

void SmartAlarmWidget::sortIndicatorChanged(int iLogIndex, Qt::SortOrder sortOrder)
{
    m_sortColumn = iLogIndex;
    m_sortAscending = sortOrder == Qt::AscendingOrder;
    requestList();
}

void SmartAlarmWidget::choosePeriod(QAbstractButton *button, PeriodDates::Period period)
{
    for (QAbstractButton *other : {m_ui->dayButton, m_ui->weekButton, m_ui->monthButton,
                                   m_ui->yearButton, m_ui->noFilterButton})
        other->setChecked(other == button);
    setPeriod(-PeriodDates::daysBack(period));
}

void SmartAlarmWidget::toggleDayButton(bool value)
{
    if (value)
        choosePeriod(m_ui->dayButton, PeriodDates::Period::Day);
}

void SmartAlarmWidget::toggleWeekButton(bool value)
{
    if (value)
        choosePeriod(m_ui->weekButton, PeriodDates::Period::Week);
}

void SmartAlarmWidget::toggleMonthButton(bool value)
{
    if (value)
        choosePeriod(m_ui->monthButton, PeriodDates::Period::Month);
}

void SmartAlarmWidget::toggleYearButton(bool value)
{
    if (value)
        choosePeriod(m_ui->yearButton, PeriodDates::Period::Year);
}

void SmartAlarmWidget::toggleNoFilterButton(bool checked)
{
    if (!checked)
        return;
    for (QAbstractButton *period :
         {m_ui->dayButton, m_ui->weekButton, m_ui->monthButton, m_ui->yearButton})
        period->setChecked(false);
    {
        const QSignalBlocker blocker(m_ui->noFilterButton);
        m_ui->noFilterButton->setChecked(true);
    }
    setPeriod(noPeriodDays);
}

void SmartAlarmWidget::chooseLast(QAbstractButton *button)
{
    for (QAbstractButton *other : {m_ui->last10Button, m_ui->last20Button, m_ui->last30Button})
        other->setChecked(other == button);
    uncheckPeriodButtons();
    resetFilter();
}

void SmartAlarmWidget::toggle10Button(bool value)
{
    if (value)
        chooseLast(m_ui->last10Button);
}

void SmartAlarmWidget::toggle20Button(bool value)
{
    if (value)
        chooseLast(m_ui->last20Button);
}

void SmartAlarmWidget::toggle30Button(bool value)
{
    if (value)
        chooseLast(m_ui->last30Button);
}

void SmartAlarmWidget::uncheckPeriodButtons()
{
    for (QAbstractButton *period :
         {m_ui->dayButton, m_ui->weekButton, m_ui->monthButton, m_ui->yearButton})
        period->setChecked(false);
}

void SmartAlarmWidget::setPeriod(int days)
{
    for (QAbstractButton *last : {m_ui->last10Button, m_ui->last20Button, m_ui->last30Button})
        last->setChecked(false);
    const QDate now = today();
    {
        const QSignalBlocker begin(m_ui->dateBegin);
        const QSignalBlocker end(m_ui->dateEnd);
        m_ui->dateBegin->setMaximumDate(now);
        m_ui->dateEnd->setMaximumDate(now);
        m_ui->dateBegin->setDate(now.addDays(days));
        m_ui->dateEnd->setDate(now);
    }
    firstPage();
}

void SmartAlarmWidget::dateChanged(const QDate &)
{
    // A date chosen by hand is sent from now on.
    for (QAbstractButton *period : {m_ui->dayButton, m_ui->weekButton, m_ui->monthButton,
                                    m_ui->yearButton, m_ui->noFilterButton}) {
        const QSignalBlocker blocker(period);
        period->setChecked(false);
    }
    firstPage();
}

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
        const QSignalBlocker blocker(m_ui->dateEnd);
        m_ui->dateEnd->setDate(today());
    }
    for (QCheckBox *exclude : {m_ui->cbExcludeStatus, m_ui->cbExcludeGroup, m_ui->cbExcludeStation,
                               m_ui->cbExcludeAlarmId, m_ui->cbExcludeDescription,
                               m_ui->cbExcludePriority, m_ui->cbExcludeSentTo})
        exclude->setChecked(false);
    m_ui->noFilterButton->setChecked(true);
    firstPage();
}

void SmartAlarmWidget::applyCellFilter(int column, const QString &text, bool exclude)
{
    constexpr int dateLength = 10;
    switch (column) {
    case AlarmListModel::StatusColumn: {
        const int state = text.toInt(nullptr, decimal);
        if (state >= 0 && state <= AlarmRow::Acknowledged)
            m_ui->cbStatus->setCurrentIndex(state);
        m_ui->cbExcludeStatus->setChecked(exclude);
        break;
    }
    case AlarmListModel::StampColumn: {
        if (text.isEmpty()) {
            // Removing the period filter leaves no period, rather than the dates shown.
            m_ui->noFilterButton->setChecked(true);
            break;
        }
        const QDate day = QDate::fromString(text.left(dateLength), QStringLiteral("dd-MM-yyyy"));
        if (day.isValid()) {
            const QSignalBlocker begin(m_ui->dateBegin);
            const QSignalBlocker end(m_ui->dateEnd);
            m_ui->dateBegin->setDate(day);
            m_ui->dateEnd->setDate(day);
        }
        for (QAbstractButton *period : {m_ui->dayButton, m_ui->weekButton, m_ui->monthButton,
                                        m_ui->yearButton, m_ui->noFilterButton}) {
            const QSignalBlocker blocker(period);
            period->setChecked(false);
        }
        break;
    }
    case AlarmListModel::GroupColumn:
        m_ui->lneGroup->setText(text);
        m_ui->cbExcludeGroup->setChecked(exclude);
        break;
    case AlarmListModel::StationColumn:
        setStationFilter(text);
        m_ui->cbExcludeStation->setChecked(exclude);
        break;
    case AlarmListModel::AlarmIdColumn:
        m_ui->lneAlarmID->setText(text);
        m_ui->cbExcludeAlarmId->setChecked(exclude);
        break;
    case AlarmListModel::DescriptionColumn:
        m_ui->lneDescription->setText(text);
        m_ui->cbExcludeDescription->setChecked(exclude);
        break;
    case AlarmListModel::PriorityColumn: {
        const int item = findText(m_ui->cboPriority, text);
        if (item >= 0)
            m_ui->cboPriority->setCurrentIndex(item);
        m_ui->cbExcludePriority->setChecked(exclude);
        break;
    }
    case AlarmListModel::SentToColumn:
        m_ui->lneGemeldAan->setText(text);
        m_ui->cbExcludeSentTo->setChecked(exclude);
        break;
    default:
        return;
    }
    firstPage();
}

void SmartAlarmWidget::filterOnContextCell(bool exclude)
{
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
    if (m_contextRow < 0 || m_contextColumn < 0)
        return;
    applyCellFilter(m_contextColumn, QString(), false);
}

void SmartAlarmWidget::buildSmartAlarmList(qint16 iFunction, qint16 iCompressie,
                                           const QByteArray &events)
{
    if (m_menuOpen) {
        // Pages come again with the next refresh; a print or export is asked for once. Only the
        // last answer of each purpose is kept: the server could send any number meanwhile.
        if (iFunction == ShowPage)
            return;
        const QByteArray text = wire::unpackPayload(iCompressie, events);
        for (HeldAnswer &held : m_heldAnswers) {
            if (held.function == iFunction) {
                held.text = text;
                return;
            }
        }
        m_heldAnswers.append({iFunction, text});
        return;
    }
    applyAnswer(iFunction, wire::unpackPayload(iCompressie, events));
}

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
    return std::move(answer.rows);
}

void SmartAlarmWidget::applyAnswer(qint16 iFunction, const QByteArray &text)
{
    if (iFunction == Export && m_csvFileName.isEmpty()) {
        qCDebug(lcAlarmList) << "export answer without a file: dropped";
        return;
    }
    if (iFunction == Print && !m_printPending) {
        qCDebug(lcAlarmList) << "print answer without a print: dropped";
        return;
    }
    int startLine = 0;
    int totalLines = 0;
    QVector<AlarmRow> rows;
    if (m_memory)
        rows = readRows(text, &startLine, &totalLines);
    switch (iFunction) {
    case ShowPage:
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

void SmartAlarmWidget::showPage(QVector<AlarmRow> rows, int startLine, int totalLines)
{
    QItemSelectionModel *selection = m_ui->tableView->selectionModel();
    QSet<QString> selected;
    const QModelIndexList selectedRows = selection->selectedRows();
    selected.reserve(selectedRows.size());
    for (const QModelIndex &index : selectedRows)
        selected.insert(m_model->row(index.row()).reference);

    m_pager.setAnswer(startLine, totalLines);
    m_model->setRows(std::move(rows));

    if (!selected.isEmpty()) {
        // Contiguous rows make one range: a selection kept across a long page stays cheap.
        QItemSelection again;
        const int count = m_model->rowCount();
        const int lastColumn = AlarmListModel::ColumnCount - 1;
        int first = -1;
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
        selection->select(again, QItemSelectionModel::ClearAndSelect);
    }
    updatePageSelector();
}

void SmartAlarmWidget::applyHeldAnswers()
{
    const QVector<HeldAnswer> held = std::exchange(m_heldAnswers, {});
    for (const HeldAnswer &answer : held)
        applyAnswer(answer.function, answer.text);
}

void SmartAlarmWidget::forgetPendingRequests()
{
    if (m_printPending || !m_csvFileName.isEmpty())
        qCInfo(lcAlarmList) << "connection ended: pending print or export forgotten";
    m_printPending = false;
    m_csvFileName.clear();
}
