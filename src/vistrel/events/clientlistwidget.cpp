// Copyright (c) Vistrel developers
#include "events/clientlistwidget.h"

#include "core/clock.h"
#include "data/dbmemory.h"
#include "data/numberfilterproxymodel.h"
#include "data/sortfilterproxymodel.h"
#include "events/clientlists.h"
#include "events/eventresources.h"
#include "events/stationitems.h"
#include "wire/compression.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDateEdit>
#include <QDialog>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QTableView>

// A named namespace: the library compiles as unity units beside the windows.
namespace clientlistwidget {

// Keeps a loaded set of rows and shows a filtered, sorted page of it. Rows pass from the
// subclass's item model through m_filterModel and then m_pageModel to the table, and a cell
// clicked in the table is mapped back the same way. Period changes go through applyPeriod, which
// asks the subclass for data only when the dates leave the loaded range. setUpControls has to come
// first, since the other methods use the stored widgets, and setUpTable must run before any
// filtering or paging.
constexpr int rowHeight = 20;
/// Both lists keep the stamp in their first column.
constexpr int stampColumn = 0;
// Added to today to get the begin date, while the end stays today. On 10 March the week begins on
// 3 March; on 31 March of a common year the month begins on 28 February, as it is a fixed 31 days
// and not a calendar month.
constexpr int weekDays = -7;
constexpr int monthDays = -31;
constexpr int yearDays = -365;

} // namespace clientlistwidget

ClientListWidget::ClientListWidget(DBMemory *memory, QWidget *parent)
    : QWidget(parent)
    , m_memory(memory)
    , m_mainWindow(parent)
{}

ClientListWidget::~ClientListWidget()
{
    // A log-off closes the window while one of its dialogs may be open, on the stack of the
    // code that asked: they leave the window and close, so that it returns and finds it gone.
    const auto dialogs = findChildren<QDialog *>();
    // Without a parent the dialog is no longer deleted along with this window. The close is queued
    // on the dialog itself, so it is dropped if the dialog is destroyed before the event loop gets
    // to it.
    for (QDialog *dialog : dialogs) {
        dialog->setParent(nullptr);
        QMetaObject::invokeMethod(dialog, &QWidget::close, Qt::QueuedConnection);
    }
}

// The buttons given an icon here are used without a null check, so the subclass must have filled
// them in. namedControls leaves out the dates, the station combo and the list of period buttons,
// which have to be set before the methods that use them run.
void ClientListWidget::setUpControls(const Controls &controls)
{
    m_controls = controls;
    const QString selected = QStringLiteral("_selected");
    controls.refresh->setIcon(QIcon(QStringLiteral(":/verversen")));
    controls.day->setIcon(checkableIcon(QStringLiteral("dag_rapport"), selected));
    controls.week->setIcon(checkableIcon(QStringLiteral("week_rapport"), selected));
    controls.month->setIcon(checkableIcon(QStringLiteral("maand_rapport"), selected));
    controls.year->setIcon(checkableIcon(QStringLiteral("jaar_rapport"), selected));
    controls.print->setIcon(QIcon(QStringLiteral(":/afdrukken")));
    controls.exportRows->setIcon(QIcon(QStringLiteral(":/exporteren")));
    controls.firstPage->setIcon(QIcon(QStringLiteral(":/nav_begin")));
    controls.previousPage->setIcon(QIcon(QStringLiteral(":/nav_left")));
    controls.nextPage->setIcon(QIcon(QStringLiteral(":/nav_right")));
    controls.lastPage->setIcon(QIcon(QStringLiteral(":/nav_end")));
}

void ClientListWidget::connectPeriodButtons()
{
    connect(m_controls.day, &QAbstractButton::toggled, this, &ClientListWidget::toggleDayButton);
    connect(m_controls.week, &QAbstractButton::toggled, this, &ClientListWidget::toggleWeekButton);
    connect(m_controls.month, &QAbstractButton::toggled, this,
            &ClientListWidget::toggleMonthButton);
    connect(m_controls.year, &QAbstractButton::toggled, this, &ClientListWidget::toggleYearButton);
}

void ClientListWidget::toggleDayButton(bool checked)
{
    // Unchecking does nothing: a period changes only when a button becomes checked. The 0 makes
    // both dates today.
    if (checked)
        choosePeriod(m_controls.day, 0);
}

void ClientListWidget::toggleWeekButton(bool checked)
{
    if (checked)
        choosePeriod(m_controls.week, clientlistwidget::weekDays);
}

void ClientListWidget::toggleMonthButton(bool checked)
{
    if (checked)
        choosePeriod(m_controls.month, clientlistwidget::monthDays);
}

void ClientListWidget::toggleYearButton(bool checked)
{
    if (checked)
        choosePeriod(m_controls.year, clientlistwidget::yearDays);
}

void ClientListWidget::setUpTable(QAbstractItemModel *rows, int exactMatchColumn)
{
    m_rows = rows;
    m_exactMatchColumn = exactMatchColumn;
    // The filter sits below the pager, so pages are cut from the rows that pass the filter and the
    // page count follows it.
    m_filterModel = new SortFilterProxyModel(this);
    m_filterModel->setFilterCaseSensitivity(Qt::CaseInsensitive);
    m_filterModel->setDynamicSortFilter(true);
    m_filterModel->setExactMatchColumn(exactMatchColumn);
    m_filterModel->setSourceModel(rows);
    m_pageModel = new NumberFilterProxyModel(this);
    m_pageModel->setDynamicSortFilter(true);
    m_pageModel->setPage(0, pageSizeThatFits());
    m_pageModel->setSourceModel(m_filterModel);
    QTableView *table = m_controls.table;
    table->setModel(m_pageModel);
    table->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    table->horizontalHeader()->setStretchLastSection(true);
    table->verticalHeader()->setDefaultSectionSize(clientlistwidget::rowHeight);
    table->verticalHeader()->hide();
    table->setContextMenuPolicy(Qt::CustomContextMenu);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);

    connect(m_controls.nextPage, &QAbstractButton::clicked, this, &ClientListWidget::nextPage);
    connect(m_controls.previousPage, &QAbstractButton::clicked, this, &ClientListWidget::prevPage);
    connect(m_controls.firstPage, &QAbstractButton::clicked, this, &ClientListWidget::firstPage);
    connect(m_controls.lastPage, &QAbstractButton::clicked, this, &ClientListWidget::lastPage);
    connect(m_controls.pages, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &ClientListWidget::pageChanged);
    updatePageSelector();
}

QDate ClientListWidget::today()
{
    return Clock::instance().now().date();
}

void ClientListWidget::initPeriodDates(int firstDays)
{
    const QDate now = today();
    QDateEdit *begin = m_controls.dateBegin;
    QDateEdit *end = m_controls.dateEnd;
    for (QDateEdit *edit : {begin, end})
        edit->setBackgroundRole(QPalette::Window);
    // The order matters because a date edit keeps its date within its limits: the begin is set
    // first, then serves as the lower limit of the end. With -7 on 10 March the end can't go
    // before 3 March and the begin can't go past 10 March.
    begin->setDate(now.addDays(firstDays));
    end->setMinimumDate(begin->date());
    end->setDate(now);
    begin->setMaximumDate(now);
}

void ClientListWidget::applyPeriod()
{
    const QDate begin = m_controls.dateBegin->date();
    const QDate end = m_controls.dateEnd->date();
    m_filterModel->setFilterMaximumDate(end);
    m_filterModel->setFilterMinimumDate(begin);
    m_filterModel->sort(clientlistwidget::stampColumn, Qt::DescendingOrder);
    // Before the first load both stamps are null, and a null date compares as earlier than any
    // valid one, so the test on the end is true and the period is requested. Later, a loaded 1 to
    // 10 March serves 3 to 10 March without a request, but a begin of 28 February asks again.
    if (begin < m_loadedBegin.date() || end > m_loadedEnd.date())
        requestPeriod(begin, end);
}

void ClientListWidget::choosePeriod(QAbstractButton *chosen, int days)
{
    chooseOnly(chosen);
    showPeriod(days);
}

void ClientListWidget::showPeriod(int days)
{
    const QDate now = today();
    // The dates are set before applyPeriod, which reads them back from the edits.
    m_controls.dateBegin->setDate(now.addDays(days));
    m_controls.dateEnd->setDate(now);
    applyPeriod();
    showFirstPage();
}

void ClientListWidget::chooseOnly(QAbstractButton *chosen)
{
    for (QAbstractButton *button : qAsConst(m_controls.periodButtons)) {
        // Signals are blocked because a change of the checked state would run the toggle slots and
        // start choosing a period again. A chosen button outside the list leaves all of the listed
        // ones unchecked.
        const QSignalBlocker blocker(button);
        button->setChecked(button == chosen);
    }
}

void ClientListWidget::applyStationChoice()
{
    QComboBox *stations = m_controls.stations;
    const QString typed = stations->currentText().trimmed();
    const QString name = stations->currentData(Qt::UserRole).toString();
    // An editable combo can keep its index while other text is typed, so the text must still equal
    // the item's. An item "12 North" with the data "North" filters exactly on "North"; typing
    // "Nor" over it filters on "Nor" without the exact match.
    const bool chosen = stations->currentIndex() >= 0 &&
                        stations->itemText(stations->currentIndex()) == typed && !name.isEmpty();
    m_filterModel->setExactMatch(chosen);
    m_filterModel->setColumnFilter(m_exactMatchColumn, chosen ? name : typed);
}

void ClientListWidget::setStationFilter(const QString &stationName)
{
    // The combo gets the full text, the filter only what follows the first blank: "12 North" has
    // it at 2 and filters on "North". Text without a blank is used whole.
    const int blank = stationName.indexOf(QLatin1Char(' '));
    const QString filter = blank >= 1 ? stationName.mid(blank + 1) : stationName;
    stationitems::chooseText(m_controls.stations, stationName);
    m_filterModel->setColumnFilter(m_exactMatchColumn, filter);
}

void ClientListWidget::clearFilters(int beginDays)
{
    m_filterModel->clearFilters();
    // Null dates lift the bounds of the filter; the date edits below still show a period, which
    // bounds the rows again only through applyPeriod.
    m_filterModel->setFilterMaximumDate(QDate());
    m_filterModel->setFilterMinimumDate(QDate());
    m_filterModel->sort(clientlistwidget::stampColumn, Qt::DescendingOrder);
    const QDate now = today();
    m_controls.dateBegin->setDate(now.addDays(beginDays));
    m_controls.dateEnd->setDate(now);
    m_controls.stations->setCurrentIndex(0);
}

void ClientListWidget::addToFilter()
{
    // The index is persistent, so it turns invalid when its row is removed while the menu is open,
    // and the action then does nothing.
    if (!m_contextIndex.isValid())
        return;
    const QString value = m_contextIndex.data().toString();
    m_filterModel->setColumnFilter(m_contextIndex.column(), value);
    showFilterInFields(m_contextIndex.column(), value);
}

void ClientListWidget::removeFromFilter()
{
    if (!m_contextIndex.isValid())
        return;
    m_filterModel->setColumnFilter(m_contextIndex.column(), QString());
    showFilterInFields(m_contextIndex.column(), QString());
}

void ClientListWidget::showFirstPage()
{
    // The pager is refreshed before the first page is chosen, and the selector comes last because
    // it shows the resulting count and page.
    m_pageModel->invalidate();
    m_pageModel->firstPage();
    updatePageSelector();
}

void ClientListWidget::nextPage()
{
    m_pageModel->nextPage();
    updatePageSelector();
}

void ClientListWidget::prevPage()
{
    m_pageModel->previousPage();
    updatePageSelector();
}

void ClientListWidget::firstPage()
{
    m_pageModel->firstPage();
    updatePageSelector();
}

void ClientListWidget::lastPage()
{
    m_pageModel->lastPage();
    updatePageSelector();
}

void ClientListWidget::pageChanged(int iPageNr)
{
    // Combo indexes start at 0 and pages at 1, so index 2 shows page 3. The index -1 of an empty
    // combo is ignored.
    if (iPageNr >= 0 && iPageNr < m_controls.pages->count())
        m_pageModel->setCurrentPage(iPageNr + 1);
}

void ClientListWidget::updatePageSelector()
{
    clientlists::showPages(m_controls.pages, m_controls.pageTotal, *m_pageModel);
}

int ClientListWidget::pageSizeThatFits() const
{
    // The rows that fit below the header, so that a page needs no scroll bar.
    const QHeaderView *rows = m_controls.table->verticalHeader();
    // A font taller than the row height makes the rows taller.
    const int rowSide = qMax(rows->defaultSectionSize(), rows->minimumSectionSize());
    // A height of 410 with rows of 20 gives 20 full rows. The result is at least 1 even for a
    // table with no height yet, because a page size below 1 means no paging to showPages.
    return qMax(1, m_controls.table->viewport()->height() / qMax(1, rowSide));
}

void ClientListWidget::createContextMenu(const QString &resetText,
                                         const QList<QAction *> &ownActions)
{
    m_addAction = new QAction(tr("Add to filter"), this);
    m_removeAction = new QAction(tr("Remove from filter"), this);
    m_resetAction = new QAction(resetText, this);
    m_propertiesAction = new QAction(tr("Properties"), this);
    connect(m_addAction, &QAction::triggered, this, &ClientListWidget::addToFilter);
    connect(m_removeAction, &QAction::triggered, this, &ClientListWidget::removeFromFilter);
    connect(m_resetAction, &QAction::triggered, this, &ClientListWidget::resetFilter);
    m_contextMenu = new QMenu(m_controls.table);
    m_contextMenu->addActions({m_addAction, m_removeAction, m_resetAction});
    m_contextMenu->addSeparator();
    if (!ownActions.isEmpty()) {
        m_contextMenu->addActions(ownActions);
        m_contextMenu->addSeparator();
    }
    m_contextMenu->addAction(m_propertiesAction);
    // This replaces a runner set earlier, so setMenuRunner takes effect only when called after the
    // menu is built.
    m_menuRunner = [](QMenu &menu, const QPoint &position) { menu.exec(position); };
}

void ClientListWidget::runContextMenu(const QPoint &point)
{
    QTableView *table = m_controls.table;
    const QModelIndex cell = table->indexAt(point);
    // Kept on the row itself: a page or answer that arrives while the menu is open does not
    // change what its actions take.
    m_contextIndex = QPersistentModelIndex();
    // A click beside the rows gives -1 and leaves the kept index invalid; the menu still opens,
    // but its filter actions then return at once. The column is taken over unmapped, which relies
    // on both proxies keeping the columns in place.
    const int row = sourceRow(cell);
    if (row >= 0)
        m_contextIndex = m_rows->index(row, cell.column());
    if (m_menuRunner)
        m_menuRunner(*m_contextMenu, table->viewport()->mapToGlobal(point));
}

QModelIndex ClientListWidget::contextPageIndex() const
{
    if (!m_contextIndex.isValid())
        return {};
    // Maps in the opposite direction to sourceRow, first through the filter and then through the
    // pager; a row lost at either step gives an invalid index.
    const QModelIndex filtered = m_filterModel->mapFromSource(m_contextIndex);
    return m_pageModel->mapFromSource(filtered);
}

int ClientListWidget::sourceRow(const QModelIndex &pageIndex) const
{
    // A proxy can map only its own indexes, so one from another model is refused before
    // mapToSource sees it.
    if (!pageIndex.isValid() || pageIndex.model() != m_pageModel)
        return -1;
    return m_filterModel->mapToSource(m_pageModel->mapToSource(pageIndex)).row();
}

bool ClientListWidget::readCategories(qint16 iCompressie, const QByteArray &baLines)
{
    // An empty answer leaves the current categories as they were. Otherwise "A|B" becomes two
    // names, and a payload that unpacks to nothing becomes a list with one empty name.
    if (baLines.isEmpty())
        return false;
    m_categories =
        QString::fromLatin1(wire::unpackPayload(iCompressie, baLines)).split(QLatin1Char('|'));
    return true;
}

qint16 ClientListWidget::compressionLevel() const
{
    // The guarded pointer is null without a parent or once the main window is gone; a window that
    // lacks the property gives 0 as well.
    if (!m_mainWindow)
        return 0;
    const QVariant level = m_mainWindow->property("Compressie");
    return level.isValid() ? qint16(level.toInt()) : qint16(0);
}
