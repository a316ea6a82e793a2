// Copyright (c) Vistrel developers
#include "alarms/alarmmonitorwidget.h"

#include "alarms/alarmmonitortext.h"
#include "alarms/alarmresources.h"
#include "alarms/logging.h"
#include "core/clock.h"
#include "data/dbmemory.h"
#include "net/compressionsetting.h"
#include "ui_alarmmonitorwidget.h"
#include "net/requestprogress.h"
#include "wire/compression.h"

#include <QHeaderView>
#include <QTimer>

namespace {
// Runs the alarm monitor window in one of two modes, fixed at construction by whether an analysis
// key is given. Without a key, a timer asks for the programming lines and the refresh button for a
// month's log; both answers arrive in responseAlarmMonitor, which unpacks them and picks the list
// by type. With a key, setNewDates turns a period into a report filter and responseAlarmReport
// fills the table. Requests go through m_registration, which supplies the client and the widget
// reference, and carry the compression level read at construction. Trend answers collect in
// m_curves and m_logTexts.
constexpr int monitorRefreshMs = 10000;
constexpr int reportColumns = 4;

// State 0 and any number outside 1 to 3 get the neutral icon, so an unexpected state still gives a
// row an icon.
QIcon monitorStateIcon(int state)
{
    switch (state) {
    case 1:
        return QIcon(QStringLiteral(":/statovz_verbinding"));
    case 2:
        return QIcon(QStringLiteral(":/statovz_active"));
    case 3:
        return QIcon(QStringLiteral(":/statovz_storing"));
    default:
        return QIcon(QStringLiteral(":/norloneutral"));
    }
}
} // namespace

AlarmMonitorWidget::AlarmMonitorWidget(TcpClient *tcpClient, DBMemory *dataStore, int iconSize,
                                       const QString &analysisKey,
                                       const QString &analysisMoment, QWidget *mainWindow)
    : QWidget(mainWindow)
    , m_ui(std::make_unique<Ui::AlarmMonitorWidget>())
    , m_dataStore(dataStore)
    , m_mainWindow(mainWindow)
    , m_iconSize(iconSize)
{
    initAlarmResources();
    m_ui->setupUi(this);
    if (tcpClient)
        m_registration.reset(tcpClient, this);
    // Read before the first request, because requestMonitor and setNewDates copy this level into
    // what they send.
    m_compression = compressionsetting::of(m_mainWindow, m_compression);
    const QDateTime now = Clock::instance().now();
    if (analysisKey.isEmpty()) {
        m_ui->tabWidget->setCurrentIndex(0);
        m_ui->dateEdit->setDate(now.date());
        connect(m_ui->pbRefresh, &QPushButton::clicked, this, &AlarmMonitorWidget::refresh);
        // Without a client no timer is made and m_timer stays null, which is why the destructor
        // tests it.
        if (m_registration.client()) {
            requestMonitor(0, now.toString(QStringLiteral("yyyyMM")));
            m_timer = new QTimer(this);
            connect(m_timer, &QTimer::timeout, this, &AlarmMonitorWidget::updateAlarmInfo);
            m_timer->start(monitorRefreshMs);
        }
        requestprogress::update(m_mainWindow, requestprogress::requested);
        m_ui->tabWidget->removeTab(m_ui->tabWidget->indexOf(m_ui->tbTest));
        return;
    }
    // Pages are looked up by widget because removing a tab shifts the indexes behind it. removeTab
    // does not delete the page, so the m_ui pointers to its controls stay valid.
    m_ui->tabWidget->removeTab(m_ui->tabWidget->indexOf(m_ui->tbAlarmLogfiles));
    m_ui->tabWidget->removeTab(m_ui->tabWidget->indexOf(m_ui->tbAlarmProgramming));
    connect(m_ui->refreshButton, &QPushButton::clicked, this,
            &AlarmMonitorWidget::refreshAlarmAnalysis);
    // Must be set before setNewDates below, which builds the report filter from it.
    m_analysisKey = analysisKey;
    if (!analysisMoment.isEmpty()) {
        QDate date;
        QTime time;
        // A stamp that does not read leaves m_analysisMoment invalid, and analysisPeriod then
        // falls back to its period before now.
        if (alarmmonitortext::readStamp(analysisMoment, &date, &time))
            m_analysisMoment = alarmmonitortext::localMoment(date, time);
    }
    const alarmmonitortext::ReportPeriod period =
        alarmmonitortext::analysisPeriod(m_analysisMoment, now);
    m_ui->dtStart->setDateTime(period.begin);
    m_ui->dtEnd->setDateTime(period.end);
    // The first request uses the period to its exact times; refreshAlarmAnalysis later widens the
    // same dates to whole days.
    setNewDates(period.begin, period.end);
}

AlarmMonitorWidget::~AlarmMonitorWidget()
{
    // Deregistered first, so that no answer reaches a window that is going.
    m_registration.reset();
    if (m_timer)
        m_timer->stop();
}

void AlarmMonitorWidget::requestMonitor(qint16 type, const QString &stamp)
{
    // Copied to a local so that the lambda holds values and does not depend on this widget.
    const qint16 level = m_compression;
    m_registration.request([type, stamp, level](TcpClient &client, qint16 widgetRef) {
        client.requestAlarmMonitor(widgetRef, type, stamp, level);
    });
}

void AlarmMonitorWidget::setIconSize(const QSize &iconSize)
{
    // A default QSize has width -1, which becomes 0 here.
    m_iconSize = qMax(0, iconSize.width());
}

void AlarmMonitorWidget::updateAlarmInfo()
{
    // Tested before the progress starts: without a client no answer would come to finish it.
    if (!m_registration.client())
        return;
    requestprogress::start(m_mainWindow.data(), tr("Requesting Alarm status"));
    // The timer's request carries no month, unlike the opening one; m_requestType starts at 0, the
    // type answered with programming lines.
    requestMonitor(m_requestType, QString());
}

void AlarmMonitorWidget::refresh()
{
    if (!m_registration.client())
        return;
    // Type 1 asks for the log. The day of the date edit is dropped: 17 March 2024 is sent as
    // "202403".
    requestMonitor(1, m_ui->dateEdit->date().toString(QStringLiteral("yyyyMM")));
    requestprogress::update(m_mainWindow, requestprogress::requested);
}

void AlarmMonitorWidget::responseAlarmMonitor(qint16 iType, qint16 iCompressie,
                                              const QByteArray &baLines)
{
    requestprogress::update(m_mainWindow, requestprogress::answered);
    const QString text = QString::fromLatin1(wire::unpackPayload(iCompressie, baLines));
    // An empty text leaves both lists as they were, yet the progress still ends below.
    if (!text.isEmpty()) {
        if (iType == 0)
            fillProgramming(text);
        else
            fillLog(text);
    }
    requestprogress::update(m_mainWindow, requestprogress::done);
}

void AlarmMonitorWidget::fillProgramming(const QString &text)
{
    QListWidget *list = m_ui->listWidget;
    const QVector<alarmmonitortext::ProgrammingLine> lines =
        alarmmonitortext::programmingLines(text);
    // The first answer with lines builds the list. While answers hold no lines the list stays
    // empty, so the next one is tried here again.
    if (list->count() == 0) {
        for (int row = 0; row < lines.size(); ++row) {
            const alarmmonitortext::ProgrammingLine &line = lines.at(row);
            auto *item = new QListWidgetItem(monitorStateIcon(line.state),
                                             line.label + line.text);
            item->setData(Qt::UserRole, line.label);
            list->addItem(item);
            // Remembers the state shown per row number, so that later answers touch just the icons
            // that differ.
            m_rowStates.insert(row, line.state);
        }
        return;
    }
    // Later answers change the state icons only.
    for (int row = 0; row < lines.size() && row < list->count(); ++row) {
        // Rows are matched by position, not by label: the server's line order must stay the same.
        // Lines beyond the list are ignored, and rows beyond a shorter answer keep their icon.
        const int state = lines.at(row).state;
        if (state == m_rowStates.value(row, 0))
            continue;
        list->item(row)->setIcon(monitorStateIcon(state));
        m_rowStates.insert(row, state);
    }
}

void AlarmMonitorWidget::fillLog(const QString &text)
{
    QListWidget *list = m_ui->lwAlarmLogLines;
    list->clear();
    // Inserting at the top reverses the answer: lines a, b, c are shown as c, b, a.
    for (const alarmmonitortext::ProgrammingLine &line : alarmmonitortext::logLines(text))
        list->insertItem(0, new QListWidgetItem(monitorStateIcon(line.state), line.text));
}

void AlarmMonitorWidget::receiveSmartTrendData(qint16 iFunction, qint16 compression,
                                               const QByteArray &trenddata)
{
    Q_UNUSED(iFunction)
    const QString data = QString::fromLatin1(wire::unpackPayload(compression, trenddata));
    // The payload is "reference;samples". A position below 1 means that there is no separator or
    // that the reference is empty, so there is no key to store a curve under.
    const int separator = data.indexOf(QLatin1Char(';'));
    if (separator < 1)
        return;
    const QString reference = data.left(separator);
    // Works on a copy of the held curve, so new samples join those of earlier answers; the insert
    // at the end puts the result back under the same reference.
    Trend curve;
    const auto held = m_curves.constFind(reference);
    if (held != m_curves.cend())
        curve = held.value();
    else
        curve.setAutoNominal(true);
    // A colon in the reference marks a log curve, whose long texts go to m_logTexts, one map
    // shared by all references.
    if (reference.contains(QLatin1Char(':')))
        alarmmonitortext::readLogCurve(data.mid(separator + 1), curve, m_logTexts);
    else
        curve.processTrendData(data.mid(separator + 1).toLatin1());
    qCDebug(lcAlarmMonitor) << reference << "CBegin:" << curve.firstStamp;
    qCDebug(lcAlarmMonitor) << reference << "CEnd:" << curve.lastStamp;
    m_curves.insert(reference, curve);
}

void AlarmMonitorWidget::RequestEndTrendMarker()
{
    m_registration.request(
        [](TcpClient &client, qint16 widgetRef) { client.RequestEndTrendMarker(widgetRef); });
}

void AlarmMonitorWidget::requestEndTrendMarker() {}

void AlarmMonitorWidget::resetRequestCounters() {}

void AlarmMonitorWidget::updateTrend(const QString &trendRef)
{
    Q_UNUSED(trendRef)
}

void AlarmMonitorWidget::setNewDates(const QDateTime &newBegin, const QDateTime &newEnd)
{
    // Kept as soon as the period is asked for, so periodBegin and periodEnd may run ahead of the
    // rows shown.
    m_periodBegin = newBegin;
    m_periodEnd = newEnd;
    const QStringList filter = alarmmonitortext::reportFilter(m_analysisKey, newBegin, newEnd);
    const qint16 level = m_compression;
    m_registration.request([level, filter](TcpClient &client, qint16 widgetRef) {
        client.RequestAlarmReport(widgetRef, level, filter);
    });
}

void AlarmMonitorWidget::refreshAlarmAnalysis()
{
    // Times in the two edits are ignored. Choosing 5 March twice asks for 00:00:00.000 to
    // 23:59:59.999 of that day.
    const QDateTime begin(m_ui->dtStart->date(), QTime(0, 0));
    const QDateTime end(m_ui->dtEnd->date(), QTime(23, 59, 59, 999));
    setNewDates(begin, end);
}

void AlarmMonitorWidget::responseAlarmReport(qint16 iCompressie, const QByteArray &baDesc)
{
    // The opening showed the progress; nothing else hides it in this mode.
    requestprogress::update(m_mainWindow, requestprogress::done);
    QTableWidget *table = m_ui->tableWidget;
    // Emptied before the text is looked at, so an empty answer clears the previous report.
    table->setRowCount(0);
    // The columns are set up once, at the first answer that finds none.
    if (table->columnCount() == 0) {
        table->setEditTriggers(QAbstractItemView::NoEditTriggers);
        table->setColumnCount(reportColumns);
        table->setHorizontalHeaderLabels(
            {tr("Date/Time"), tr("Action"), tr("Description"), tr("Comment")});
        table->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    }
    const QString text = QString::fromLatin1(wire::unpackPayload(iCompressie, baDesc));
    if (text.isEmpty())
        return;
    const QVector<alarmmonitortext::ReportRow> rows = alarmmonitortext::reportRows(text);
    // One row more than the report has, left without items: 3 report rows give a table of 4.
    table->setRowCount(rows.size() + 1);
    constexpr Qt::ItemFlags readOnly = Qt::ItemIsSelectable | Qt::ItemIsEnabled;
    for (int row = 0; row < rows.size(); ++row) {
        const alarmmonitortext::ReportRow &report = rows.at(row);
        // The order must follow the header labels, and the number of cells must equal
        // reportColumns, which bounds the loop below.
        const QString cells[] = {report.stamp, report.action, report.description, report.comment};
        for (int column = 0; column < reportColumns; ++column) {
            auto *item = new QTableWidgetItem(cells[column]);
            if (column > 0)
                item->setFlags(readOnly);
            table->setItem(row, column, item);
        }
    }
    table->resizeColumnsToContents();
    // Comes after the columns, since the height of wrapped text depends on the column width.
    table->resizeRowsToContents();
    table->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    // Interactive comes last so that the user can drag the columns from their fitted widths.
    table->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
}
