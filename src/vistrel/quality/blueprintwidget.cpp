// Copyright (c) Vistrel developers
#include "quality/blueprintwidget.h"

#include "data/dbmemory.h"
#include "net/tcpclient.h"
#include "quality/qualitytables.h"
#include "ui_blueprintwidget.h"
#include "wire/compression.h"

#include <QHeaderView>

namespace {

// Shows blueprint results for one station, or without a station filter when lokRef is not
// positive, as a table with an advice panel. onRefresh blanks the view and sends the server a
// filter built from the station, the calendar and the radio buttons. responseBluePrint turns the
// reply into results, keyed by id, and resetTableView draws them. Each row keeps its result's id
// in the first column, and a click uses that id to find the advice and station details. Changes of
// date, calendar page or mode all lead back to onRefresh.
constexpr quint16 requestResults = 424;
constexpr qint16 resultsCompression = -1;
// Sizes both the header and the text array in addResultRow, so a new column has to be added in
// both places.
constexpr int resultColumns = 7;
constexpr int resultRowHeight = 40;

QString resultDate(const QDateTime &date)
{
    return date.isValid() ? date.toString(qualitytables::shownDateFormat()) : QString();
}

} // namespace

BluePrintWidget::BluePrintWidget(TcpClient *tcpClient, DBMemory *dbMemory, int lokRef,
                                 QWidget *parent)
    : QWidget(parent)
    , m_ui(std::make_unique<Ui::BluePrintWidget>())
    , owner(parent)
    , m_registration(tcpClient, this)
    , dbMemory(dbMemory)
    , lokRef(lokRef)
{
    m_ui->setupUi(this);
    // Needs setupUi first, since it reads the calendar and the radio buttons. It runs before the
    // connections, so the first request does not depend on any signal.
    onRefresh();
    connect(m_ui->tableWidget, &QTableWidget::itemClicked, this, &BluePrintWidget::itemClicked);
    connect(m_ui->calendarWidget, &QCalendarWidget::selectionChanged, this,
            &BluePrintWidget::selectedDateChanged);
    connect(m_ui->calendarWidget, &QCalendarWidget::currentPageChanged, this,
            &BluePrintWidget::selectedDatePageChanged);
    connect(m_ui->rbAll, &QRadioButton::clicked, this, &BluePrintWidget::allClicked);
    connect(m_ui->rbAnomaly, &QRadioButton::clicked, this, &BluePrintWidget::anomalyClicked);
    m_ui->tableWidget->setStyleSheet(qualitytables::tableStyle());
    m_ui->textBrowser->setStyleSheet(QStringLiteral("background-color: rgb(233,237,244);"));
}

BluePrintWidget::~BluePrintWidget() = default;

void BluePrintWidget::initTableHeader()
{
    QTableWidget *table = m_ui->tableWidget;
    table->setColumnCount(resultColumns);
    table->setHorizontalHeaderLabels({tr("Source"), tr("Value"), tr("Unit"), tr("Start date"),
                                      tr("End date"), tr("Registration date"), QString()});
    qualitytables::styleHeader(table->horizontalHeader());
}

// QTableWidget::clear also removes the header labels, so the header is built again each time. The
// stored results are not touched.
void BluePrintWidget::clearTableView()
{
    m_ui->tableWidget->clear();
    m_ui->tableWidget->setRowCount(0);
    initTableHeader();
    qualitytables::sizeColumns(m_ui->tableWidget->horizontalHeader());
}

// The view is blanked even when there is no client to ask, so old rows do not stay beside a new
// date or mode.
void BluePrintWidget::onRefresh()
{
    clearTableView();
    m_ui->lbStation->clear();
    m_ui->lbGroup->clear();
    m_ui->lbId->clear();
    m_ui->textBrowser->clear();
    const QDate selected = m_ui->calendarWidget->selectedDate();
    m_ui->lbDate->setText(selected.isValid() ? selected.toString(qualitytables::shownDateFormat())
                                             : QString());
    TcpClient *client = m_registration.client();
    if (!client)
        return;
    // With lokRef 12, 5 March 2024 selected and rbAnomaly checked, the filter is "StationRef|12",
    // "Start|20240305000000", "Selection|ANOMALY". With rbAll checked, no start is sent and the
    // selection is ALL.
    QStringList filter;
    if (lokRef > 0)
        filter << QStringLiteral("StationRef|%1").arg(lokRef);
    const bool anomalies = !m_ui->rbAll->isChecked();
    if (selected.isValid() && m_ui->rbAnomaly->isChecked())
        filter << QStringLiteral("Start|") + selected.toString(QStringLiteral("yyyyMMdd")) +
                      QStringLiteral("000000");
    filter << (anomalies ? QStringLiteral("Selection|ANOMALY") : QStringLiteral("Selection|ALL"));
    client->requestQIntQIntQStringList(requestResults, m_registration.widgetRef(),
                                       resultsCompression, filter);
}

void BluePrintWidget::responseBluePrint(qint16 iCompressie, QByteArray qbData)
{
    // Emptied before the payload is looked at, so an empty reply leaves no earlier result behind
    // for a click to find.
    results.clear();
    const QString text = QString::fromLatin1(wire::unpackPayload(iCompressie, qbData));
    if (text.isEmpty())
        return;
    for (const QString &part : text.split(QStringLiteral("{}"))) {
        BluePrintResult result;
        // Parts that do not parse to a positive value are skipped. If an id occurs twice, the
        // later record replaces the earlier one.
        if (BluePrintResult::fromText(result, part) > 0)
            results.insert(result.id(), result);
    }
    resetTableView();
}

void BluePrintWidget::resetTableView()
{
    QTableWidget *table = m_ui->tableWidget;
    table->clear();
    table->setRowCount(0);
    initTableHeader();
    if (!results.isEmpty()) {
        // The rows must exist before addResultRow runs, because setItem has no effect outside the
        // table's range.
        table->setRowCount(results.size());
        int row = 0;
        for (const BluePrintResult &result : qAsConst(results)) {
            table->setRowHeight(row, resultRowHeight);
            addResultRow(row++, result);
        }
    }
    qualitytables::sizeColumns(m_ui->tableWidget->horizontalHeader());
}

void BluePrintWidget::addResultRow(int row, const BluePrintResult &result)
{
    QTableWidget *table = m_ui->tableWidget;
    const QString texts[resultColumns] = {qualitytables::latin1(result.source()),
                                          qualitytables::latin1(result.value()),
                                          qualitytables::latin1(result.unit()),
                                          resultDate(result.startDate()),
                                          resultDate(result.endDate()),
                                          resultDate(result.registrationDate()),
                                          QString()};
    for (int column = 0; column < resultColumns; ++column)
        table->setItem(row, column, new QTableWidgetItem(texts[column]));
    // itemClicked reads this id back, so it has to stay on the first column's item.
    table->item(row, 0)->setData(Qt::UserRole, result.id());
    // The value is shown in red when the result has a valid start date.
    if (result.startDate().isValid())
        table->item(row, 1)->setForeground(Qt::red);
}

// A click in any column selects the whole row's result, because the id is read from the first
// column. A null item looks up id 0 instead, which blanks the panel if no result has that id.
void BluePrintWidget::itemClicked(QTableWidgetItem *qwi)
{
    if (!qwi) {
        updateAdvice(0);
        return;
    }
    QTableWidget *table = qwi->tableWidget();
    if (!table)
        return;
    const int row = qwi->row();
    if (row < 0 || !table->item(row, 0))
        return;
    updateAdvice(table->item(row, 0)->data(Qt::UserRole).toInt());
}

// Fills the placeholders of the advice: with value 80 and unit %, "[BPVALUE] [BPUNIT]" becomes "80
// %". Without a valid registration date or a value, that placeholder stays in the text, while a
// missing unit is replaced by nothing.
QString BluePrintWidget::adviceText(const BluePrintResult &result)
{
    QString advice = qualitytables::latin1(result.advice());
    if (result.registrationDate().isValid())
        advice.replace(QStringLiteral("[REGDATE]"),
                       result.registrationDate().toString(qualitytables::shownDateFormat()));
    if (!result.value().empty())
        advice.replace(QStringLiteral("[BPVALUE]"), qualitytables::latin1(result.value()));
    advice.replace(QStringLiteral("[BPUNIT]"), qualitytables::latin1(result.unit()));
    return advice;
}

void BluePrintWidget::updateAdvice(int iRef)
{
    // These stay empty unless something is found, so an unknown id blanks the whole panel.
    QString group;
    QString station;
    QString id;
    QString advice;
    const auto found = results.constFind(iRef);
    if (found != results.cend()) {
        advice = adviceText(found.value());
        if (dbMemory) {
            // The station comes from the result itself, not from lokRef. Without dbMemory or a
            // usable entry, the advice is still shown and only the labels stay blank.
            const StationEntry &entry = dbMemory->station(QString::number(found->station()));
            if (entry.numberValue() > 0) {
                station = entry.name();
                group = entry.groups();
                id = QString::number(entry.referenceNumber());
            }
        }
    }
    m_ui->lbStation->setText(station);
    m_ui->lbGroup->setText(group);
    m_ui->lbId->setText(id);
    m_ui->textBrowser->setText(advice);
}

void BluePrintWidget::selectedDateChanged()
{
    onRefresh();
}

// Turning the calendar page moves the selected date into the shown month, so the request matches
// what the user sees.
void BluePrintWidget::selectedDatePageChanged(int year, int month)
{
    const QDate first(year, month, 1);
    const int day = m_ui->calendarWidget->selectedDate().day();
    // Keeps the day where the month has it and otherwise takes the last day: from 31 January,
    // turning to February 2023 gives 28 February. Without a valid selection the day is 0, which
    // also gives the last day.
    const QDate wanted = day >= 1 && day <= first.daysInMonth()
                             ? QDate(year, month, day)
                             : QDate(year, month, first.daysInMonth());
    {
        // Unblocked, the new date would emit selectionChanged and send a second request through
        // selectedDateChanged. The block ends with this scope, and the single refresh follows.
        const QSignalBlocker blocker(m_ui->calendarWidget);
        m_ui->calendarWidget->setSelectedDate(wanted);
    }
    onRefresh();
}

void BluePrintWidget::allClicked(bool b)
{
    // The date is not part of the request in this mode, so the calendar is disabled;
    // anomalyClicked enables it again.
    if (b)
        m_ui->calendarWidget->setEnabled(false);
    onRefresh();
}

void BluePrintWidget::anomalyClicked(bool b)
{
    if (b)
        m_ui->calendarWidget->setEnabled(true);
    // The clicked signal comes after the button's state has changed, so the refresh already reads
    // the new mode.
    onRefresh();
}
