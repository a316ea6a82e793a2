// Copyright (c) Vistrel developers
// The logbook window: construction, the period, the filters, the context menu and paging.
#include "events/logboekwidget.h"

#include "core/clock.h"
#include "data/dbmemory.h"
#include "data/numberfilterproxymodel.h"
#include "events/eventresources.h"
#include "events/logbookmodel.h"
#include "events/logging.h"
#include "events/stationitems.h"
#include "ui_logboekwidget.h"
#include "net/requestprogress.h"
#include "ui/buttonicons.h"
#include "wire/compression.h"

#include <QHeaderView>
#include <QIcon>
#include <QMenu>

namespace {

constexpr int firstPeriodDays = -31;
/// A reset filter shows since yesterday.
constexpr int resetPeriodDays = -1;
// Fourteen digits without separators, on a 24 hour clock: 20240131235959 is the last second of 31
// January 2024.
const QString stampFormat = QStringLiteral("yyyyMMddHHmmss");

} // namespace

// The table and the model are set up in any case. Without a memory the constructor stops halfway:
// no menu, no filled combos, no connected buttons and no request. Without a link the window is
// complete but asks for nothing.
LogboekWidget::LogboekWidget(TcpClient *tcpClient, DBMemory *memory, const QString &stationName,
                             QWidget *parent, int iconSize)
    : ClientListWidget(memory, parent)
    , m_ui(std::make_unique<Ui::LogboekWidget>())
    , m_stationName(stationName)
{
    initEventResources();
    m_ui->setupUi(this);

    Controls controls = namedControls(*m_ui);
    controls.dateBegin = m_ui->deStart;
    controls.dateEnd = m_ui->deEnd;
    controls.stations = m_ui->cbStation;
    controls.periodButtons = {m_ui->dayButton, m_ui->weekButton, m_ui->monthButton,
                              m_ui->yearButton};
    setUpControls(controls);
    m_model = new LogbookModel(this);
    // The station column is the one a chosen station must equal.
    setUpTable(m_model, LogbookModel::StationColumn);
    QTableView *table = m_ui->tableView;
    table->horizontalHeader()->setSortIndicator(LogbookModel::StampColumn, Qt::DescendingOrder);
    // lineEdit() is null for a combo that cannot be edited, so the form must keep this one
    // editable. Read only stops typing, while the line edit still allows the page number to be
    // centred.
    m_ui->cbPage->lineEdit()->setReadOnly(true);
    m_ui->cbPage->lineEdit()->setAlignment(Qt::AlignHCenter);

    if (tcpClient)
        m_registration.reset(tcpClient, this);
    // Read once and kept, so requests of this window go on using the level found here. Without a
    // main window it stays -1, which qCompress takes as the default level.
    if (m_mainWindow)
        m_compression = compressionLevel();
    if (!memory)
        return;

    createActions();
    initPeriodDates(firstPeriodDays);
    // Done before connectPeriodButtons, so that unchecking cannot set off a change of period.
    for (QPushButton *button :
         {m_ui->dayButton, m_ui->weekButton, m_ui->monthButton, m_ui->yearButton})
        button->setChecked(false);
    // The blank entry stands for no chosen category; resetFilter goes back to it by index 0, so it
    // must stay first.
    m_ui->cbCategory->addItem(QString());
    // The stations are filled in before the preset, which would otherwise meet an empty list.
    stationitems::fill(m_ui->cbStation, memory->stations());
    if (!stationName.isEmpty())
        setStationFilter(stationName);

    connectPeriodButtons();
    connect(m_ui->printButton, &QPushButton::clicked, this, &LogboekWidget::printButtonClicked);
    connect(m_ui->refreshButton, &QPushButton::clicked, this, &LogboekWidget::refreshLog);
    // Exporting needs the write right on the logbook; printing and refreshing do not.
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
        requestPeriod(begin, end);
        // responseLogboek takes the filter's dates as the range that was loaded. The filter must
        // therefore hold the requested dates before the answer arrives.
        m_filterModel->setFilterMaximumDate(end);
        m_filterModel->setFilterMinimumDate(begin);
    }
    requestprogress::update(m_mainWindow, requestprogress::requested);
    // A size of zero or less keeps the icon sizes of the form.
    if (iconSize > 0)
        setIconSize(QSize(iconSize, iconSize));

    connect(table, &QTableView::doubleClicked, this, &LogboekWidget::editLogEntry);
    connect(table, &QTableView::customContextMenuRequested, this,
            &LogboekWidget::showLogContextMenu);
}

LogboekWidget::~LogboekWidget() = default;

bool LogboekWidget::mayWrite() const
{
    // Without a memory there is no right to look up, and writing is refused.
    return m_memory && m_memory->hasPrivilege(Privilege::Logbook, Access::Write);
}

// The answer arrives in responseLogboekCategories. Sending or deleting an entry calls this again,
// so that the list can follow the change.
void LogboekWidget::requestCategories()
{
    const qint16 level = m_compression;
    m_registration.request([level](TcpClient &client, qint16 widgetRef) {
        client.requestLogboekCategories(widgetRef, level);
    });
}

void LogboekWidget::requestPeriod(const QDate &begin, const QDate &end)
{
    if (!m_registration.client())
        return;
    const quint16 userId = m_memory ? m_memory->userId() : 0;
    // Both days count in full: asking for 31 January 2024 alone gives 20240131000000 to
    // 20240131235959.
    const QString start = QDateTime(begin, QTime(0, 0)).toString(stampFormat);
    const QString stop = QDateTime(end, QTime(23, 59, 59)).toString(stampFormat);
    const qint16 level = m_compression;
    qCDebug(lcEventList) << "asking for the logbook from" << start << "to" << stop;
    // The lambda holds copies of its values and not `this`, so it does not depend on the window.
    m_registration.request([userId, start, stop, level](TcpClient &client, qint16 widgetRef) {
        client.RequestLogboek(widgetRef, userId, start, stop, level);
    });
}

void LogboekWidget::setIconSize(const QSize &iconSize)
{
    m_iconSize = iconSize.width() > 0 ? iconSize.width() : 0;
    buttonicons::setIconSize({m_ui->printButton, m_ui->exportButton, m_ui->dayButton,
                              m_ui->weekButton, m_ui->monthButton, m_ui->yearButton},
                             iconSize);
}

void LogboekWidget::responseLogboekCategories(qint16 iCompressie, const QByteArray &baLines)
{
    // An answer that cannot be used leaves the combo and its choice alone.
    if (!readCategories(iCompressie, baLines))
        return;
    QComboBox *combo = m_ui->cbCategory;
    // Clearing the combo loses the choice, so its text is kept here and looked up again after the
    // refill; the index would not do, as sorting can move the entry.
    const QString chosen = combo->currentText();
    combo->clear();
    combo->addItem(QString());
    combo->addItems(m_categories);
    // The empty text sorts before the others, so the blank entry keeps index 0. A chosen category
    // that is gone gives -1, which qMax turns into that blank entry.
    combo->model()->sort(0);
    combo->setCurrentIndex(
        qMax(0, combo->findText(chosen, Qt::MatchExactly | Qt::MatchCaseSensitive)));
}

void LogboekWidget::responseLogboek(qint16, qint16 iCompressie, const QByteArray &baLines)
{
    // Each way out below also reports `done`, so that the progress does not stay open after an
    // empty answer.
    requestprogress::update(m_mainWindow, requestprogress::answered);
    const QByteArray text =
        baLines.isEmpty() ? QByteArray() : wire::unpackPayload(iCompressie, baLines);
    // An empty answer keeps the rows of the period shown.
    if (text.isEmpty()) {
        requestprogress::update(m_mainWindow, requestprogress::done);
        return;
    }
    QVector<LogbookRow> rows = LogbookModel::rowsFromText(QString::fromLatin1(text));
    qCDebug(lcEventList) << "logbook answer with" << rows.size() << "entries";
    // The answer does not tell its period, so the range is taken from the filter. An empty answer
    // returns before this and leaves the loaded range as it was, in step with the rows kept.
    m_loadedBegin = m_filterModel->filterMinimumDate();
    m_loadedEnd = m_filterModel->filterMaximumDate();
    // The rows are moved into the model; `rows` must not be used after this, which is why they are
    // counted for the log above.
    m_model->setRows(std::move(rows));
    m_pageModel->setPage(0, pageSizeThatFits());
    updatePageSelector();
    requestprogress::update(m_mainWindow, requestprogress::done);
}

void LogboekWidget::toggleCalendarButton(SortFilterProxyModel::CalValue val)
{
    showPeriod(val);
}

// Takes over the period first and then the other fields, trimmed so that stray blanks do not count
// as filter text. The page is shown last, when the whole filter stands.
void LogboekWidget::refreshLog()
{
    applyPeriod();
    m_filterModel->setColumnFilter(LogbookModel::CategoryColumn,
                                   m_ui->cbCategory->currentText().trimmed());
    m_filterModel->setColumnFilter(LogbookModel::UserColumn, m_ui->leUser->text().trimmed());
    m_filterModel->setColumnFilter(LogbookModel::TextColumn, m_ui->leDescription->text().trimmed());
    applyStationChoice();
    showFirstPage();
}

void LogboekWidget::resizeEvent(QResizeEvent *event)
{
    // The columns stand under their filter fields.
    QHeaderView *header = m_ui->tableView->horizontalHeader();
    QGridLayout *grid = m_ui->gridLayout;
    // A resize can come before the table has its model; the header then has no sections to set.
    if (header->count() == LogbookModel::ColumnCount) {
        const auto cellWidth = [grid](int column) { return grid->cellRect(0, column).width(); };
        // The first section spans two grid columns, so each later section n lies under grid column
        // n + 1. The added width grows with n: section 1 gets 4 pixels more than its cell, section
        // 2 gets 6. The last section is not sized here.
        header->resizeSection(0, cellWidth(0) + cellWidth(1) + 6);
        for (int section = 1; section < LogbookModel::ColumnCount - 1; ++section)
            header->resizeSection(section, cellWidth(section + 1) + 2 * section + 2);
    }
    QWidget::resizeEvent(event);
}

void LogboekWidget::createActions()
{
    m_newAction = new QAction(tr("New"), this);
    m_deleteAction = new QAction(tr("Delete"), this);
    // Without the right both actions still stand in the menu, but disabled and unconnected.
    // Properties stays usable, so entries can be read.
    if (mayWrite()) {
        connect(m_newAction, &QAction::triggered, this, &LogboekWidget::newEntry);
        connect(m_deleteAction, &QAction::triggered, this, &LogboekWidget::deleteEntry);
    } else {
        m_newAction->setEnabled(false);
        m_deleteAction->setEnabled(false);
    }
    createContextMenu(tr("Reset filter"), {m_newAction, m_deleteAction});
    connect(propertiesAction(), &QAction::triggered, this, &LogboekWidget::logProperties);
}

void LogboekWidget::showLogContextMenu(const QPoint &point)
{
    runContextMenu(point);
}

void LogboekWidget::showFilterInFields(int column, const QString &value)
{
    switch (column) {
    case LogbookModel::StampColumn: {
        // The shown time is cut at its first blank: "05-03-2024 08:15:00" filters on 05-03-2024.
        const QDate day = QDate::fromString(value.left(value.indexOf(QLatin1Char(' '))),
                                            QStringLiteral("dd-MM-yyyy"));
        // The day becomes both ends of the period, which leaves that one day. Text that is no date
        // changes neither the fields nor the filter.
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
    m_ui->cbCategory->setCurrentIndex(0);
    m_ui->leDescription->clear();
    m_ui->leUser->clear();
    // This period is shorter than the month asked for when the window opened.
    clearFilters(resetPeriodDays);
    showFirstPage();
}
