// Copyright (c) Vistrel developers
// The logbook window: construction, the period, the filters, the context menu and paging.
#include "events/logboekwidget.h"

#include "core/clock.h"
#include "core/namedcall.h"
#include "data/dbmemory.h"
#include "data/numberfilterproxymodel.h"
#include "events/eventresources.h"
#include "events/logbookmodel.h"
#include "events/logging.h"
#include "events/clientlists.h"
#include "events/stationitems.h"
#include "ui_logboekwidget.h"
#include "wire/compression.h"

#include <QDialog>
#include <QHeaderView>
#include <QIcon>
#include <QMenu>

namespace {

constexpr int defaultIconSide = 32;
constexpr int rowHeight = 20;
constexpr int firstPeriodDays = -31;
constexpr int progressAsked = 25;
constexpr int progressReceived = 90;
constexpr int progressDone = -1;
const QString stampFormat = QStringLiteral("yyyyMMddHHmmss");
const QString shownFormat = QStringLiteral("dd-MM-yyyy HH:mm:ss");

QDate logbookToday()
{
    return Clock::instance().now().date();
}

} // namespace

LogboekWidget::LogboekWidget(TcpClient *tcpClient, DBMemory *memory, const QString &stationName,
                             QWidget *parent, int iconSize)
    : QWidget(parent)
    , m_ui(std::make_unique<Ui::LogboekWidget>())
    , m_memory(memory)
    , m_mainWindow(parent)
    , m_stationName(stationName)
{
    initEventResources();
    m_ui->setupUi(this);
    m_ui->refreshButton->setIcon(QIcon(QStringLiteral(":/verversen")));
    m_ui->dayButton->setIcon(
        checkableIcon(QStringLiteral("dag_rapport"), QStringLiteral("_selected")));
    m_ui->weekButton->setIcon(
        checkableIcon(QStringLiteral("week_rapport"), QStringLiteral("_selected")));
    m_ui->monthButton->setIcon(
        checkableIcon(QStringLiteral("maand_rapport"), QStringLiteral("_selected")));
    m_ui->yearButton->setIcon(
        checkableIcon(QStringLiteral("jaar_rapport"), QStringLiteral("_selected")));
    m_ui->printButton->setIcon(QIcon(QStringLiteral(":/afdrukken")));
    m_ui->exportButton->setIcon(QIcon(QStringLiteral(":/exporteren")));
    m_ui->pbFirstPage->setIcon(QIcon(QStringLiteral(":/nav_begin")));
    m_ui->pbPrev->setIcon(QIcon(QStringLiteral(":/nav_left")));
    m_ui->pbNext->setIcon(QIcon(QStringLiteral(":/nav_right")));
    m_ui->pbLastPage->setIcon(QIcon(QStringLiteral(":/nav_end")));

    m_model = new LogbookModel(this);
    m_filterModel = new SortFilterProxyModel(this);
    m_filterModel->setFilterCaseSensitivity(Qt::CaseInsensitive);
    m_filterModel->setDynamicSortFilter(true);
    // The station column is the one a chosen station must equal.
    m_filterModel->setExactMatchColumn(LogbookModel::StationColumn);
    m_filterModel->setSourceModel(m_model);
    m_pageModel = new NumberFilterProxyModel(this);
    m_pageModel->setDynamicSortFilter(true);
    m_pageModel->setPage(0, pageSizeThatFits());
    m_pageModel->setSourceModel(m_filterModel);
    updatePageSelector();
    QTableView *table = m_ui->tableView;
    table->setModel(m_pageModel);
    table->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    table->horizontalHeader()->setStretchLastSection(true);
    table->horizontalHeader()->setSortIndicator(LogbookModel::StampColumn, Qt::DescendingOrder);
    table->verticalHeader()->setDefaultSectionSize(rowHeight);
    table->verticalHeader()->hide();

    connect(m_ui->pbNext, &QPushButton::clicked, this, &LogboekWidget::nextPage);
    connect(m_ui->pbPrev, &QPushButton::clicked, this, &LogboekWidget::prevPage);
    connect(m_ui->pbFirstPage, &QPushButton::clicked, this, &LogboekWidget::firstPage);
    connect(m_ui->pbLastPage, &QPushButton::clicked, this, &LogboekWidget::lastPage);
    connect(m_ui->cbPage, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &LogboekWidget::pageChanged);
    m_ui->cbPage->lineEdit()->setReadOnly(true);
    m_ui->cbPage->lineEdit()->setAlignment(Qt::AlignHCenter);

    if (tcpClient)
        m_registration.reset(tcpClient, this);
    if (m_mainWindow) {
        const QVariant level = m_mainWindow->property("Compressie");
        m_compression = level.isValid() ? qint16(level.toInt()) : qint16(0);
    }
    if (!memory)
        return;

    createActions();
    initPeriod();
    m_ui->cbCategory->addItem(QString());
    stationitems::fill(m_ui->cbStation, memory->stations());
    if (!stationName.isEmpty())
        setStationFilter(stationName);

    connect(m_ui->dayButton, &QPushButton::toggled, this, &LogboekWidget::toggleDayButton);
    connect(m_ui->weekButton, &QPushButton::toggled, this, &LogboekWidget::toggleWeekButton);
    connect(m_ui->monthButton, &QPushButton::toggled, this, &LogboekWidget::toggleMonthButton);
    connect(m_ui->yearButton, &QPushButton::toggled, this, &LogboekWidget::toggleYearButton);
    connect(m_ui->printButton, &QPushButton::clicked, this, &LogboekWidget::printButtonClicked);
    connect(m_ui->refreshButton, &QPushButton::clicked, this, &LogboekWidget::refreshLog);
    if (mayWrite())
        connect(m_ui->exportButton, &QPushButton::clicked, this, &LogboekWidget::exportLog);
    else
        m_ui->exportButton->setEnabled(false);

    if (m_registration.client()) {
        // The first period: a calendar month back from today, whole days.
        const QDateTime now = Clock::instance().now();
        const QDate begin = now.date().addMonths(-1);
        const QDate end = now.date();
        requestCategories();
        requestLogboek(begin, end);
        m_filterModel->setFilterMaximumDate(end);
        m_filterModel->setFilterMinimumDate(begin);
    }
    progress(progressAsked);
    if (iconSize > 0)
        setIconSize(QSize(iconSize, iconSize));

    connect(table, &QTableView::doubleClicked, this, &LogboekWidget::editLogEntry);
    table->setContextMenuPolicy(Qt::CustomContextMenu);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    connect(table, &QTableView::customContextMenuRequested, this,
            &LogboekWidget::showLogContextMenu);
    createContextMenu();
}

LogboekWidget::~LogboekWidget()
{
    // A log-off closes the window while one of its dialogs may be open, on the stack of the
    // code that asked: they leave the window and close, so that it returns and finds it gone.
    const auto dialogs = findChildren<QDialog *>();
    for (QDialog *dialog : dialogs) {
        dialog->setParent(nullptr);
        QMetaObject::invokeMethod(dialog, &QWidget::close, Qt::QueuedConnection);
    }
}

void LogboekWidget::initPeriod()
{
    const QDate today = logbookToday();
    for (QDateEdit *edit : {m_ui->deStart, m_ui->deEnd})
        edit->setBackgroundRole(QPalette::Window);
    m_ui->deStart->setDate(today.addDays(firstPeriodDays));
    m_ui->deEnd->setMinimumDate(m_ui->deStart->date());
    m_ui->deEnd->setDate(today);
    m_ui->deStart->setMaximumDate(m_ui->deEnd->date());
    for (QPushButton *button :
         {m_ui->dayButton, m_ui->weekButton, m_ui->monthButton, m_ui->yearButton})
        button->setChecked(false);
}

bool LogboekWidget::mayWrite() const
{
    return m_memory && m_memory->hasPrivilege(Privilege::Logbook, Access::Write);
}

int LogboekWidget::pageSizeThatFits() const
{
    // The rows that fit below the header, so that a page needs no scroll bar.
    const QHeaderView *rows = m_ui->tableView->verticalHeader();
    // A font taller than the row height makes the rows taller.
    const int rowSide = qMax(rows->defaultSectionSize(), rows->minimumSectionSize());
    return qMax(1, m_ui->tableView->viewport()->height() / qMax(1, rowSide));
}

void LogboekWidget::progress(int percent)
{
    namedcall::invoke(m_mainWindow.data(), "updateProgressBar", Qt::DirectConnection,
                      Q_ARG(int, percent));
}

void LogboekWidget::requestCategories()
{
    TcpClient *client = m_registration.client();
    if (!client)
        return;
    const qint16 widgetRef = m_registration.widgetRef();
    const qint16 level = m_compression;
    QMetaObject::invokeMethod(
        client, [client, widgetRef, level] { client->requestLogboekCategories(widgetRef, level); },
        Qt::QueuedConnection);
}

void LogboekWidget::requestLogboek(const QDate &begin, const QDate &end)
{
    TcpClient *client = m_registration.client();
    if (!client)
        return;
    const qint16 widgetRef = m_registration.widgetRef();
    const quint16 userId = m_memory ? m_memory->userId() : 0;
    const QString start = QDateTime(begin, QTime(0, 0)).toString(stampFormat);
    const QString stop = QDateTime(end, QTime(23, 59, 59)).toString(stampFormat);
    const qint16 level = m_compression;
    qCDebug(lcEventList) << "asking for the logbook from" << start << "to" << stop;
    QMetaObject::invokeMethod(
        client,
        [client, widgetRef, userId, start, stop, level] {
            client->RequestLogboek(widgetRef, userId, start, stop, level);
        },
        Qt::QueuedConnection);
}

void LogboekWidget::setIconSize(const QSize &iconSize)
{
    QSize size = iconSize;
    m_iconSize = iconSize.width() > 0 ? iconSize.width() : 0;
    if (iconSize.width() <= 0)
        size = QSize(defaultIconSide, defaultIconSide);
    for (QPushButton *button : {m_ui->printButton, m_ui->exportButton, m_ui->dayButton,
                                m_ui->weekButton, m_ui->monthButton, m_ui->yearButton})
        button->setIconSize(size);
}

void LogboekWidget::responseLogboekCategories(qint16 iCompressie, const QByteArray &baLines)
{
    if (baLines.isEmpty())
        return;
    m_categories =
        QString::fromLatin1(wire::unpackPayload(iCompressie, baLines)).split(QLatin1Char('|'));
    QComboBox *combo = m_ui->cbCategory;
    const QString chosen = combo->currentText();
    combo->clear();
    combo->addItem(QString());
    combo->addItems(m_categories);
    combo->model()->sort(0);
    combo->setCurrentIndex(
        qMax(0, combo->findText(chosen, Qt::MatchExactly | Qt::MatchCaseSensitive)));
}

void LogboekWidget::responseLogboek(qint16, qint16 iCompressie, const QByteArray &baLines)
{
    progress(progressReceived);
    const QByteArray text =
        baLines.isEmpty() ? QByteArray() : wire::unpackPayload(iCompressie, baLines);
    // An empty answer keeps the rows of the period shown.
    if (text.isEmpty()) {
        progress(progressDone);
        return;
    }
    QVector<LogbookRow> rows = LogbookModel::rowsFromText(QString::fromLatin1(text));
    qCDebug(lcEventList) << "logbook answer with" << rows.size() << "entries";
    m_loadedBegin = m_filterModel->filterMinimumDate();
    m_loadedEnd = m_filterModel->filterMaximumDate();
    m_model->setRows(std::move(rows));
    m_pageModel->setPage(0, pageSizeThatFits());
    updatePageSelector();
    progress(progressDone);
}

void LogboekWidget::chooseOnly(QAbstractButton *chosen)
{
    for (QPushButton *button :
         {m_ui->dayButton, m_ui->weekButton, m_ui->monthButton, m_ui->yearButton}) {
        const QSignalBlocker blocker(button);
        button->setChecked(button == chosen);
    }
}

void LogboekWidget::toggleDayButton(bool checked)
{
    if (!checked)
        return;
    chooseOnly(m_ui->dayButton);
    toggleCalendarButton(SortFilterProxyModel::Day);
}

void LogboekWidget::toggleWeekButton(bool checked)
{
    if (!checked)
        return;
    chooseOnly(m_ui->weekButton);
    toggleCalendarButton(SortFilterProxyModel::Week);
}

void LogboekWidget::toggleMonthButton(bool checked)
{
    if (!checked)
        return;
    chooseOnly(m_ui->monthButton);
    toggleCalendarButton(SortFilterProxyModel::Month);
}

void LogboekWidget::toggleYearButton(bool checked)
{
    if (!checked)
        return;
    chooseOnly(m_ui->yearButton);
    toggleCalendarButton(SortFilterProxyModel::Year);
}

void LogboekWidget::toggleCalendarButton(SortFilterProxyModel::CalValue val)
{
    const QDate today = logbookToday();
    m_ui->deStart->setDate(today.addDays(val));
    m_ui->deEnd->setDate(today);
    applyPeriod();
    showFirstPage();
}

void LogboekWidget::applyPeriod()
{
    const QDate begin = m_ui->deStart->date();
    const QDate end = m_ui->deEnd->date();
    m_filterModel->setFilterMaximumDate(end);
    m_filterModel->setFilterMinimumDate(begin);
    m_filterModel->sort(LogbookModel::StampColumn, Qt::DescendingOrder);
    const bool loaded = begin >= m_loadedBegin.date() && m_loadedEnd.date() >= end;
    if (!loaded)
        requestLogboek(begin, end);
}

void LogboekWidget::refreshLog()
{
    applyPeriod();
    m_filterModel->setColumnFilter(LogbookModel::CategoryColumn,
                                   m_ui->cbCategory->currentText().trimmed());
    m_filterModel->setColumnFilter(LogbookModel::UserColumn, m_ui->leUser->text().trimmed());
    m_filterModel->setColumnFilter(LogbookModel::TextColumn, m_ui->leDescription->text().trimmed());
    QComboBox *stations = m_ui->cbStation;
    const QString typed = stations->currentText().trimmed();
    const QString name = stations->currentData(Qt::UserRole).toString();
    const bool chosen = stations->currentIndex() >= 0 &&
                        stations->itemText(stations->currentIndex()) == typed && !name.isEmpty();
    m_filterModel->setExactMatch(chosen);
    m_filterModel->setColumnFilter(LogbookModel::StationColumn, chosen ? name : typed);
    showFirstPage();
}

void LogboekWidget::showFirstPage()
{
    m_pageModel->invalidate();
    m_pageModel->firstPage();
    updatePageSelector();
}

void LogboekWidget::nextPage()
{
    m_pageModel->nextPage();
    updatePageSelector();
}

void LogboekWidget::prevPage()
{
    m_pageModel->previousPage();
    updatePageSelector();
}

void LogboekWidget::firstPage()
{
    m_pageModel->firstPage();
    updatePageSelector();
}

void LogboekWidget::lastPage()
{
    m_pageModel->lastPage();
    updatePageSelector();
}

void LogboekWidget::pageChanged(int iPageNr)
{
    if (iPageNr >= 0 && iPageNr < m_ui->cbPage->count())
        m_pageModel->setCurrentPage(iPageNr + 1);
}

void LogboekWidget::updatePageSelector()
{
    clientlists::showPages(m_ui->cbPage, m_ui->lbTotal, *m_pageModel);
}

void LogboekWidget::resizeEvent(QResizeEvent *event)
{
    // The columns stand under their filter fields.
    QHeaderView *header = m_ui->tableView->horizontalHeader();
    QGridLayout *grid = m_ui->gridLayout;
    if (header->count() == LogbookModel::ColumnCount) {
        const auto cellWidth = [grid](int column) { return grid->cellRect(0, column).width(); };
        header->resizeSection(0, cellWidth(0) + cellWidth(1) + 6);
        for (int section = 1; section < LogbookModel::ColumnCount - 1; ++section)
            header->resizeSection(section, cellWidth(section + 1) + 2 * section + 2);
    }
    QWidget::resizeEvent(event);
}

void LogboekWidget::createActions()
{
    m_addAction = new QAction(tr("Add to filter"), this);
    m_removeAction = new QAction(tr("Remove from filter"), this);
    m_resetAction = new QAction(tr("Reset filter"), this);
    m_newAction = new QAction(tr("New"), this);
    m_deleteAction = new QAction(tr("Delete"), this);
    m_propertiesAction = new QAction(tr("Properties"), this);
    connect(m_addAction, &QAction::triggered, this, &LogboekWidget::addToFilter);
    connect(m_removeAction, &QAction::triggered, this, &LogboekWidget::removeFromFilter);
    connect(m_resetAction, &QAction::triggered, this, &LogboekWidget::resetFilter);
    connect(m_propertiesAction, &QAction::triggered, this, &LogboekWidget::logProperties);
    if (mayWrite()) {
        connect(m_newAction, &QAction::triggered, this, &LogboekWidget::newEntry);
        connect(m_deleteAction, &QAction::triggered, this, &LogboekWidget::deleteEntry);
    } else {
        m_newAction->setEnabled(false);
        m_deleteAction->setEnabled(false);
    }
}

void LogboekWidget::createContextMenu()
{
    m_contextMenu = new QMenu(m_ui->tableView);
    m_contextMenu->addActions({m_addAction, m_removeAction, m_resetAction});
    m_contextMenu->addSeparator();
    m_contextMenu->addActions({m_newAction, m_deleteAction});
    m_contextMenu->addSeparator();
    m_contextMenu->addAction(m_propertiesAction);
    m_menuRunner = [](QMenu &menu, const QPoint &position) { menu.exec(position); };
}

int LogboekWidget::sourceRow(const QModelIndex &pageIndex) const
{
    if (!pageIndex.isValid() || pageIndex.model() != m_pageModel)
        return -1;
    return m_filterModel->mapToSource(m_pageModel->mapToSource(pageIndex)).row();
}

void LogboekWidget::showLogContextMenu(const QPoint &point)
{
    const QModelIndex cell = m_ui->tableView->indexAt(point);
    // Kept on the entry itself: a page or answer that arrives while the menu is open does not
    // change what its actions take.
    m_contextIndex = QPersistentModelIndex();
    const int row = sourceRow(cell);
    if (row >= 0)
        m_contextIndex = m_model->index(row, cell.column());
    if (m_menuRunner)
        m_menuRunner(*m_contextMenu, m_ui->tableView->viewport()->mapToGlobal(point));
}

void LogboekWidget::addToFilter()
{
    if (!m_contextIndex.isValid())
        return;
    const QString value = m_contextIndex.data().toString();
    m_filterModel->setColumnFilter(m_contextIndex.column(), value);
    showFilterInFields(m_contextIndex.column(), value);
}

void LogboekWidget::removeFromFilter()
{
    if (!m_contextIndex.isValid())
        return;
    m_filterModel->setColumnFilter(m_contextIndex.column(), QString());
    showFilterInFields(m_contextIndex.column(), QString());
}

void LogboekWidget::showFilterInFields(int column, const QString &value)
{
    switch (column) {
    case LogbookModel::StampColumn: {
        const QDate day = QDate::fromString(value.left(value.indexOf(QLatin1Char(' '))),
                                            QStringLiteral("dd-MM-yyyy"));
        if (day.isValid()) {
            m_ui->deStart->setDate(day);
            m_ui->deEnd->setDate(day);
            m_filterModel->setFilterMaximumDate(day);
            m_filterModel->setFilterMinimumDate(day);
        }
        break;
    }
    case LogbookModel::CategoryColumn:
        stationitems::chooseText(m_ui->cbCategory, value);
        break;
    case LogbookModel::StationColumn:
        stationitems::chooseText(m_ui->cbStation, value);
        break;
    case LogbookModel::UserColumn:
        m_ui->leUser->setText(value);
        break;
    case LogbookModel::TextColumn:
        m_ui->leDescription->setText(value);
        break;
    }
    m_filterModel->sort(LogbookModel::StampColumn, Qt::DescendingOrder);
    showFirstPage();
}

void LogboekWidget::resetFilter()
{
    m_filterModel->clearFilters();
    m_ui->cbStation->setCurrentIndex(0);
    m_ui->cbCategory->setCurrentIndex(0);
    m_ui->leDescription->clear();
    m_ui->leUser->clear();
    m_filterModel->setFilterMaximumDate(QDate());
    m_filterModel->setFilterMinimumDate(QDate());
    m_filterModel->sort(LogbookModel::StampColumn, Qt::DescendingOrder);
    const QDate today = logbookToday();
    m_ui->deStart->setDate(today.addDays(-1));
    m_ui->deEnd->setDate(today);
    showFirstPage();
}

void LogboekWidget::setStationFilter(const QString &stationName)
{
    const int blank = stationName.indexOf(QLatin1Char(' '));
    const QString filter = blank >= 1 ? stationName.mid(blank + 1) : stationName;
    stationitems::chooseText(m_ui->cbStation, stationName);
    m_filterModel->setColumnFilter(LogbookModel::StationColumn, filter);
}
