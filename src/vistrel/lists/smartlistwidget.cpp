// Copyright (c) Vistrel developers
#include "lists/smartlistwidget.h"

#include "core/clock.h"
#include "data/dbmemory.h"
#include "lists/filterlist.h"
#include "lists/logging.h"
#include "lists/modelcsvwriter.h"
#include "net/compressionsetting.h"
#include "reports/tdpreviewdialog.h"
#include "ui/buttonicons.h"
#include "ui/prompter.h"
#include "ui/qmymessagebox.h"

#include <QComboBox>
#include <QDateEdit>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPrinter>
#include <QSpinBox>
#include <QTableView>
#include <QToolButton>

#include <algorithm>

namespace {

// Drives a list that the server filters, sorts and pages: the controls change the pager, the sort
// or the period here, and a request then asks for the rows that match. The paging slots move
// m_pager, bring the page selector in step and end in requestList, which queues refreshList; that
// collects the filter and sends it. Print and export also set a pending mark, which awaitsAnswer
// checks and a lost connection clears. setUpControls comes before the other set-up methods, since
// they read m_controls.
constexpr int fallbackRowHeight = 20;
constexpr int stationDigits = 3;
constexpr int decimal = 10;

} // namespace

SmartListWidget::SmartListWidget(TcpClient *tcpClient, DBMemory *memory, QWidget *parent,
                                 ListRequest request)
    : QWidget(parent)
    , m_mainWindow(parent)
    , m_memory(memory)
    , m_listRequest(request)
{
    if (tcpClient) {
        m_registration.reset(tcpClient, this);
        // Nothing answers a print or export once the connection that carried it is gone.
        connect(tcpClient, &TcpClient::disconnectedFromServer, this,
                &SmartListWidget::forgetPendingRequests);
    }
}

SmartListWidget::~SmartListWidget() = default;

void SmartListWidget::setUpControls(const Controls &controls)
{
    m_controls = controls;
    connect(controls.nextPage, &QAbstractButton::clicked, this, &SmartListWidget::nextPage);
    connect(controls.previousPage, &QAbstractButton::clicked, this, &SmartListWidget::prevPage);
    connect(controls.firstPage, &QAbstractButton::clicked, this, &SmartListWidget::firstPage);
    connect(controls.lastPage, &QAbstractButton::clicked, this, &SmartListWidget::lastPage);
    // This signal also reports changes made by code, which is why updatePageSelector blocks it.
    connect(controls.pages, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &SmartListWidget::pageChanged);
    connect(controls.lines, qOverload<int>(&QSpinBox::valueChanged), this,
            [this](int lines) { nrLinesChanged(QString::number(lines)); });
    connect(controls.print, &QToolButton::clicked, this, &SmartListWidget::printButtonClicked);
    // The page selector must be an editable combo box; in any other lineEdit() is null.
    controls.pages->lineEdit()->setReadOnly(true);
    controls.pages->lineEdit()->setAlignment(Qt::AlignHCenter);
    // The last-lines buttons have no place in a list the server pages.
    for (QAbstractButton *button : {controls.last10, controls.last20, controls.last30})
        button->hide();
}

// Until this call a period button can be checked without starting a request, because none of these
// slots listens yet.
void SmartListWidget::connectPeriodButtons()
{
    connect(m_controls.day, &QToolButton::toggled, this, &SmartListWidget::toggleDayButton);
    connect(m_controls.week, &QToolButton::toggled, this, &SmartListWidget::toggleWeekButton);
    connect(m_controls.month, &QToolButton::toggled, this, &SmartListWidget::toggleMonthButton);
    connect(m_controls.year, &QToolButton::toggled, this, &SmartListWidget::toggleYearButton);
}

// The sort column given here only sets the arrow in the header; m_sortColumn, which goes into the
// filter, changes in sortIndicatorChanged. The table does not take ownership of the model.
void SmartListWidget::setUpTable(QAbstractItemModel *model, int sortColumn)
{
    QTableView *table = m_controls.table;
    table->setModel(model);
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
    // The same height stands in for a missing row in visibleLines, so an empty table gives the
    // count that a filled one would.
    table->verticalHeader()->setDefaultSectionSize(fallbackRowHeight);
    table->verticalHeader()->hide();
    // Set before the sort slot listens: the first request is the one with the lines that fit.
    header->setSortIndicator(sortColumn, Qt::DescendingOrder);
    connect(header, &QHeaderView::sortIndicatorChanged, this,
            &SmartListWidget::sortIndicatorChanged);
    connect(m_controls.refresh, &QToolButton::clicked, this,
            &SmartListWidget::refreshButtonPressed);
}

// "012 North" is looked up as "North", a text without a blank as it stands. A name that is not
// found leaves the station number unchanged.
void SmartListWidget::readStationNumber(const QString &station)
{
    const int blank = station.indexOf(QLatin1Char(' '));
    const QString name = blank > 0 ? station.mid(blank + 1) : station;
    const QString number = m_memory ? m_memory->stationNumberByName(name) : QString();
    if (!number.isEmpty())
        m_stationNumber = number.toInt(nullptr, decimal);
}

// The first item is empty and stands for no station. A station "North" with reference number 7 is
// shown as "007 North" and carries its bare name as data; one without a number shows its name and
// carries no data.
void SmartListWidget::fillStationCombo()
{
    QComboBox *combo = m_controls.stations;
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
    // Sorting goes by the shown text, and the zero padding keeps numbers up to 999 in numeric
    // order. Equal texts keep the order of the map.
    std::stable_sort(items.begin(), items.end(),
                     [](const auto &a, const auto &b) { return a.first < b.first; });
    for (const auto &item : qAsConst(items))
        combo->addItem(item.first, item.second.isEmpty() ? QVariant() : QVariant(item.second));
    combo->setCurrentIndex(0);
}

QString SmartListWidget::stationFilterText() const
{
    const QComboBox *stations = m_controls.stations;
    const QString station = stations->currentText().trimmed();
    const QString name = stations->currentData().toString();
    // The text of an editable box can differ from its current item, whose data would then name
    // another station. So "007 North" gives "North" only while the text is still that of the item;
    // otherwise the trimmed text is the filter.
    if (stations->currentIndex() >= 0 && stations->itemText(stations->currentIndex()) == station &&
        !name.isEmpty())
        return name;
    return station;
}

// Parts that are no number, empty ones included, are skipped and duplicates fall together:
// "1|x||4|1" gives 1 and 4.
QSet<int> SmartListWidget::columnNumbers(const QString &list)
{
    QSet<int> columns;
    for (const QString &number : list.split(QLatin1Char('|'))) {
        bool ok = false;
        const int column = number.toInt(&ok, decimal);
        if (ok)
            columns.insert(column);
    }
    return columns;
}

void SmartListWidget::setIconSize(const QSize &iconSize)
{
    buttonicons::setIconSize({m_controls.day, m_controls.week, m_controls.month, m_controls.year,
                              m_controls.print, m_controls.last10, m_controls.last20,
                              m_controls.last30, m_controls.refresh, m_controls.exportRows},
                             iconSize);
}

qint16 SmartListWidget::compressionLevel(qint16 withoutMainWindow) const
{
    return compressionsetting::of(m_mainWindow, withoutMainWindow);
}

QStringList SmartListWidget::filterList(qint16 iFunction) const
{
    FilterList filter;
    addFilters(filter);
    // The last argument is true for each purpose but ShowPage, which sets print and export
    // requests apart from a page.
    filter.addPaging(m_pager.pageSize(), m_pager.startLine(), iFunction != ShowPage);
    // A negative column means no sort, and then no sort item is sent.
    if (m_sortColumn >= 0)
        filter.addSort(sortKey(m_sortColumn), m_sortAscending);
    return filter.items();
}

// Does nothing without a client. Filter, compression and the client method to call are copied into
// the function handed over, so it sends what was set at this moment and reads nothing from the
// widget when it runs.
void SmartListWidget::refreshList(qint16 iFunction)
{
    if (!m_registration.client())
        return;
    qCDebug(lcLists) << "asking for the list, purpose" << iFunction;
    const qint16 compression = compressionLevel();
    const QStringList filter = filterList(iFunction);
    const ListRequest request = m_listRequest;
    m_registration.request(
        [request, iFunction, compression, filter](TcpClient &client, qint16 widgetRef) {
            (client.*request)(widgetRef, iFunction, compression, filter);
        });
}

// The call waits for the event loop, so the filter is read after the current slot has finished and
// holds whatever that slot still changes. If the widget is destroyed first, Qt drops the call.
// Calls are not merged: two of them send two requests.
void SmartListWidget::requestList(qint16 iFunction)
{
    QMetaObject::invokeMethod(
        this, [this, iFunction] { refreshList(iFunction); }, Qt::QueuedConnection);
}

void SmartListWidget::refreshButtonPressed()
{
    refreshList(ShowPage);
}

// An export answer needs a file to go to and a print answer a pending print; an answer for any
// other purpose is accepted.
bool SmartListWidget::awaitsAnswer(qint16 iFunction) const
{
    if (iFunction == Export && m_exportFile.isEmpty()) {
        qCDebug(lcLists) << "export answer without a file: dropped";
        return false;
    }
    if (iFunction == Print && !m_printPending) {
        qCDebug(lcLists) << "print answer without a print: dropped";
        return false;
    }
    return true;
}

// Without this, exportList and printButtonClicked would go on refusing new requests for an answer
// that cannot come.
void SmartListWidget::forgetPendingRequests()
{
    if (m_printPending || !m_exportFile.isEmpty())
        qCInfo(lcLists) << "connection ended: pending print or export forgotten";
    m_printPending = false;
    m_exportFile.clear();
}

void SmartListWidget::exportList()
{
    // The file name doubles as the mark of a running export: while it is set, a second one is
    // refused.
    if (!m_exportFile.isEmpty()) {
        QMyMessageBox::critical(this, tr("Waiting"), tr("Still processing previous request"));
        return;
    }
    // The file dialog runs its own event loop, in which this widget may be destroyed; after that
    // no member may be touched, not even to resume the refresh.
    const QPointer<SmartListWidget> alive(this);
    pauseRefresh(true);
    QString path = Prompter::instance().saveFileName(this, tr("Export to CSV"), QStringLiteral("."),
                                                     tr("CSV files (*.csv)"));
    if (!alive)
        return;
    // Resumed before the path is looked at, so a cancelled dialog does not leave the refresh
    // paused.
    pauseRefresh(false);
    if (path.isEmpty())
        return;
    path = ModelCsvWriter::withCsvSuffix(path);
    m_exportFile = path;
    requestList(Export);
}

void SmartListWidget::printButtonClicked()
{
    if (m_printPending) {
        QMyMessageBox::critical(this, tr("Waiting"), tr("Still processing previous request"));
        return;
    }
    // Set before the request goes out, since awaitsAnswer drops a print answer that finds no mark.
    m_printPending = true;
    requestList(Print);
}

// Shows the preview and returns when it is closed. The model is only borrowed and must live until
// then.
void SmartListWidget::printTable(QAbstractTableModel &model, int widestColumn, const QString &title)
{
    const QPointer<SmartListWidget> alive(this);
    QPrinter printer(QPrinter::HighResolution);
    // The many columns of a list read best across the sheet.
    printer.setPageOrientation(QPageLayout::Landscape);
    pauseRefresh(true);
    QTableView view;
    view.setModel(&model);
    // The paper takes the columns' widths from the view: wide enough for their texts, but a
    // long description does not push the rest off the sheet.
    view.resizeColumnsToContents();
    // With a limit of 300 a column of 120 keeps its width and one of 900 is cut to 300.
    for (int column = 0; column < model.columnCount(); ++column)
        view.setColumnWidth(column, qMin(view.columnWidth(column), widestColumn));
    // The dialog is a child of this widget and may be destroyed with it while it runs; the pointer
    // is then null and the delete does nothing. Otherwise the delete ends the dialog before the
    // view and the printer it uses go out of scope.
    const QPointer<TDPreviewDialog> preview = new TDPreviewDialog(&view, &printer, this);
    preview->setTitle(title);
    Prompter::instance().exec(*preview);
    delete preview;
    if (!alive)
        return;
    pauseRefresh(false);
    // Cleared only now, so a second print is refused as long as the preview is open.
    m_printPending = false;
}

// Brings the pager and the page selector in step with the lines box and the last known total. It
// sends nothing itself; the callers ask afterwards.
void SmartListWidget::updatePageSelector()
{
    QComboBox *pages = m_controls.pages;
    // Adding, removing or selecting items would otherwise reach pageChanged, which calls this
    // method again and sends a request.
    const QSignalBlocker blocker(pages);
    m_pager.setPageSize(m_controls.lines->value());
    // Handing the pager its own values only applies its limits: a start line of 40 with a total of
    // 35 becomes 34.
    m_pager.setAnswer(m_pager.startLine(), m_pager.totalLines());
    const int count = m_pager.pageCount();
    // Only the difference is added or removed: 95 lines at 20 a page make 5 pages, so a selector
    // with 3 items gains "4" and "5".
    for (int page = pages->count(); page < count; ++page) {
        pages->addItem(QString::number(page + 1), page + 1);
        pages->setItemData(page, Qt::AlignCenter, Qt::TextAlignmentRole);
    }
    while (pages->count() > count)
        pages->removeItem(pages->count() - 1);
    m_controls.pageTotal->setText(QString::number(count));
    if (pages->count() > 0 && m_pager.pageSize() > 0)
        pages->setCurrentIndex(qMin(m_pager.currentPage(), pages->count() - 1));
    pages->lineEdit()->setReadOnly(true);
    pages->lineEdit()->setAlignment(Qt::AlignHCenter);
}

void SmartListWidget::firstPage()
{
    m_pager.first();
    updatePageSelector();
    requestList();
}

void SmartListWidget::prevPage()
{
    m_pager.previous();
    updatePageSelector();
    requestList();
}

void SmartListWidget::nextPage()
{
    m_pager.next();
    updatePageSelector();
    requestList();
}

void SmartListWidget::lastPage()
{
    // Without a page size there is no last page to go to, and nothing is asked.
    if (!m_pager.last())
        return;
    updatePageSelector();
    requestList();
}

void SmartListWidget::pageChanged(int iPageNr)
{
    m_pager.goToPage(iPageNr);
    updatePageSelector();
    requestList();
}

void SmartListWidget::nrLinesChanged(const QString &newValue)
{
    m_linesChosen = true;
    m_pager.setPageSize(newValue.toInt(nullptr, decimal));
    updatePageSelector();
    requestList();
}

// The start line is kept, so the answer shows the same stretch of lines in the new order.
void SmartListWidget::sortIndicatorChanged(int iLogIndex, Qt::SortOrder sortOrder)
{
    m_sortColumn = iLogIndex;
    m_sortAscending = sortOrder == Qt::AscendingOrder;
    requestList();
}

int SmartListWidget::visibleLines() const
{
    const QTableView *table = m_controls.table;
    // This is 0 while the table has no rows.
    int rowHeight = table->rowHeight(0);
    if (rowHeight <= 0)
        rowHeight = fallbackRowHeight;
    int available = table->viewport()->height();
    if (available <= 0)
        available = table->height() - table->horizontalHeader()->height();
    const int lines = available / rowHeight;
    // A viewport of 410 with rows of 20 gives 20 lines. Where fewer than two fit, the last count
    // adopted is used again, or 1 if there is none above 1.
    if (lines >= 2)
        return lines;
    return m_linesThatFit > 1 ? m_linesThatFit : 1;
}

void SmartListWidget::adoptLinesThatFit()
{
    // Compared with the lines that fitted last, not with the page size: once the user set the
    // lines, a resize that changes what fits asks again with his lines, one that does not
    // asks nothing.
    const int lines = visibleLines();
    if (lines == m_linesThatFit)
        return;
    m_linesThatFit = lines;
    qCDebug(lcLists) << "lines that fit:" << lines;
    if (lines > 0 && !m_linesChosen) {
        // An unblocked setValue would reach nrLinesChanged and count as the user's choice, and
        // later resizes would no longer set the lines.
        const QSignalBlocker blocker(m_controls.lines);
        m_controls.lines->setValue(lines);
    }
    // With the signal blocked nothing else passes the new value on; this call reads it from the
    // box.
    updatePageSelector();
    requestList();
}

// The nearest subwindow above the widget decides. A widget outside an MDI area is never active, so
// resizing it does not adopt the lines that fit.
bool SmartListWidget::isActiveSubWindow() const
{
    for (QWidget *widget = parentWidget(); widget; widget = widget->parentWidget()) {
        if (auto *subWindow = qobject_cast<QMdiSubWindow *>(widget))
            return subWindow->mdiArea() && subWindow->mdiArea()->activeSubWindow() == subWindow;
    }
    return false;
}

void SmartListWidget::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    alignColumnsUnderFilters();
    if (isActiveSubWindow())
        adoptLinesThatFit();
}

void SmartListWidget::choosePeriod(QAbstractButton *button, PeriodDates::Period period)
{
    // The buttons that get unchecked report false, which the toggle slots ignore. The chosen one
    // is already checked when a toggle slot calls this, so setting it again sends no signal and
    // there is no loop.
    for (QAbstractButton *other : {m_controls.day, m_controls.week, m_controls.month,
                                   m_controls.year, m_controls.noFilter}) {
        if (other)
            other->setChecked(other == button);
    }
    // The sign turns days back into an offset, so a week is -7. The request this starts is queued,
    // so periodChosen still runs before the filter is read.
    setPeriod(-PeriodDates::daysBack(period));
    periodChosen();
}

// Only checking acts; the false that choosePeriod and uncheckPeriodButtons cause is ignored here,
// as in the three slots below.
void SmartListWidget::toggleDayButton(bool value)
{
    if (value)
        choosePeriod(m_controls.day, PeriodDates::Period::Day);
}

void SmartListWidget::toggleWeekButton(bool value)
{
    if (value)
        choosePeriod(m_controls.week, PeriodDates::Period::Week);
}

void SmartListWidget::toggleMonthButton(bool value)
{
    if (value)
        choosePeriod(m_controls.month, PeriodDates::Period::Month);
}

void SmartListWidget::toggleYearButton(bool value)
{
    if (value)
        choosePeriod(m_controls.year, PeriodDates::Period::Year);
}

void SmartListWidget::uncheckPeriodButtons()
{
    for (QAbstractButton *period : {m_controls.day, m_controls.week, m_controls.month,
                                    m_controls.year})
        period->setChecked(false);
}

// Takes an offset in days from today, 0 or negative: -7 on 12 March sets 5 to 12 March. It ends on
// the first page, as the old start line belonged to another set of rows.
void SmartListWidget::setPeriod(int days)
{
    for (QAbstractButton *last : {m_controls.last10, m_controls.last20, m_controls.last30})
        last->setChecked(false);
    const QDate now = Clock::instance().now().date();
    {
        // The dates show the period; they are not a date chosen by hand.
        const QSignalBlocker begin(m_controls.dateBegin);
        const QSignalBlocker end(m_controls.dateEnd);
        // The maximum moves first: a date edit cuts a date to its maximum, so after midnight today
        // would be held at yesterday.
        m_controls.dateBegin->setMaximumDate(now);
        m_controls.dateEnd->setMaximumDate(now);
        m_controls.dateBegin->setDate(now.addDays(days));
        m_controls.dateEnd->setDate(now);
    }
    firstPage();
}

// The counterpart of choosePeriod for the last-lines buttons: the two groups uncheck each other.
// The filter is reset last, when the buttons already show the choice.
void SmartListWidget::chooseLast(QAbstractButton *button)
{
    for (QAbstractButton *other : {m_controls.last10, m_controls.last20, m_controls.last30})
        other->setChecked(other == button);
    uncheckPeriodButtons();
    resetFilter();
}

// The false that comes from chooseLast or setPeriod unchecking the button is ignored, so the two
// groups do not call each other in turn.
void SmartListWidget::toggle10Button(bool value)
{
    if (value)
        chooseLast(m_controls.last10);
}

void SmartListWidget::toggle20Button(bool value)
{
    if (value)
        chooseLast(m_controls.last20);
}

void SmartListWidget::toggle30Button(bool value)
{
    if (value)
        chooseLast(m_controls.last30);
}
