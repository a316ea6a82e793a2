// Copyright (c) Vistrel developers
// The communication overview: construction, the requests and the answer that fills or
// refreshes the table.
#include "stations/communicatiewidget.h"

#include "core/clock.h"
#include "core/timeunits.h"
#include "core/wallclockstamp.h"
#include "data/dbmemory.h"
#include "data/privileges.h"
#include "net/requestprogress.h"
#include "net/tcpclient.h"
#include "stations/panelsupport.h"
#include "ui_communicatiewidget.h"
#include "wire/compression.h"

#include <QHeaderView>
#include <QTimer>

namespace {
// Progress shown as soon as an answer is in, before it is unpacked and written to the table.
constexpr int answerPercent = 75;
constexpr int iconHeight = 16;
constexpr int buttonIconSide = 32;
constexpr int rowHeight = 22;
constexpr int activeConnectionValue = 99;
constexpr int collectingHistoryValue = 10;
const QString stampPattern = QStringLiteral("yyyyMMddHHmmss");
// One space, not an empty text: the cell looks blank either way, but the space sorts after the
// empty text, so sorting on this column groups the stations that are out of date.
const QString outOfDateText = QStringLiteral(" ");

// The fields of a record of the first fill, and of its rest after the station key at a refresh.
enum RecordField { KeyField, LastDataField, LastTrendField, ReportField, AgeField };
// Each index is one lower than its RecordField counterpart, because refreshTable cuts the key off
// first. RestFieldCount is the least number of fields refreshRow needs.
enum RestField { RestLastData, RestLastTrend, RestReport, RestAge, RestFieldCount };

QIcon scaledIcon(const char *resource)
{
    return QIcon(
        QPixmap(QLatin1String(resource)).scaledToHeight(iconHeight, Qt::SmoothTransformation));
}

// Leaves out Qt::ItemIsEditable, so a double click opens no cell editor. The table takes ownership
// of the item at setItem.
QTableWidgetItem *plainItem(const QString &text = QString())
{
    auto *item = new QTableWidgetItem(text);
    item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
    return item;
}
} // namespace

CommunicatieWidget::CommunicatieWidget(TcpClient *client, DBMemory *memory, QWidget *parent,
                                       int iconSize)
    : QWidget(parent)
    , m_ui(std::make_unique<Ui::CommunicatieWidget>())
    , m_mainWindow(parent)
    , m_memory(memory)
{
    // Comes before setupUi and the scaledIcon calls, which read their pictures by resource path.
    panelsupport::initResources();
    m_ui->setupUi(this);
    if (iconSize > 0)
        setIconSize(QSize(iconSize, iconSize));
    // Filled by position, so the order here has to follow the members of m_icons.
    m_icons = {scaledIcon(":/statovz_storing"), scaledIcon(":/statovz_neutral"),
               scaledIcon(":/statovz_active"), scaledIcon(":/noconnection"),
               scaledIcon(":/statovz_verbinding")};
    // Printing the overview was never offered.
    m_ui->printButton->hide();
    // The header's own minimum follows the font and would make the rows higher.
    m_ui->tableWidget->verticalHeader()->setMinimumSectionSize(rowHeight);
    m_ui->tableWidget->verticalHeader()->setDefaultSectionSize(rowHeight);
    // Has to come before requestStatus, which takes both the link and the widget's reference from
    // the registration.
    if (client)
        m_registration.reset(client, this);
    connect(m_ui->tableWidget, &QTableWidget::itemDoubleClicked, this,
            &CommunicatieWidget::itemDoubleClicked);
    if (client) {
        // The right is looked up once, at construction. Without a store it cannot be looked up,
        // and the button is disabled as well.
        if (memory && memory->hasPrivilege(Privilege::CommunicationStatus, Access::Write))
            connect(m_ui->connectButton, &QPushButton::clicked, this,
                    &CommunicatieWidget::doConnect);
        else
            m_ui->connectButton->setEnabled(false);
        connect(m_ui->exportButton, &QPushButton::clicked, this,
                &CommunicatieWidget::exportCommunicationStatus);
        connect(m_ui->selectButton, &QPushButton::clicked, this, &CommunicatieWidget::selecteren);
        connect(m_ui->deselectButton, &QPushButton::clicked, this,
                &CommunicatieWidget::deselecteren);
        // The first request goes out at once; the timer asks again only after a full interval.
        requestStatus();
        m_timer = new QTimer(this);
        connect(m_timer, &QTimer::timeout, this, &CommunicatieWidget::updateStatusInfo);
        m_timer->start(refreshIntervalMs);
    }
    requestprogress::update(m_mainWindow, requestprogress::requested);
}

// Defined here, where ui_communicatiewidget.h makes the form class complete, as deleting the form
// through its smart pointer requires.
CommunicatieWidget::~CommunicatieWidget() = default;

QTableWidget *CommunicatieWidget::table() const
{
    return m_ui->tableWidget;
}

void CommunicatieWidget::setIconSize(const QSize &iconSize)
{
    // Only the width decides: 0 or less gives 32 by 32 pixels, anything else is used as passed.
    const QSize size = iconSize.width() > 0 ? iconSize : QSize(buttonIconSide, buttonIconSide);
    for (QPushButton *button : {m_ui->connectButton, m_ui->printButton, m_ui->exportButton})
        button->setIconSize(size);
}

void CommunicatieWidget::requestStatus()
{
    // Read here and captured by value, so the call does not touch this widget.
    const qint16 reference = m_registration.widgetRef();
    panelsupport::request(m_registration.client(), [reference](TcpClient &link) {
        link.requestCommunicationStatus(reference, panelsupport::serverChoosesPacking);
    });
}

void CommunicatieWidget::updateStatusInfo()
{
    // Tested before the progress starts, since it is the answer that brings the progress to done
    // and without a link none would come. The timer keeps running.
    TcpClient *client = m_registration.client();
    if (!client)
        return;
    requestprogress::start(m_mainWindow, tr("Requesting communication data"));
    requestStatus();
}

// Turns hours and minutes around a colon into seconds: "36:30" gives 36 * 3600 + 30 * 60 = 131400.
// Hours may exceed 24. Without a colon, or with nothing before it, the fallback is returned; a
// part that is not a number counts as 0.
int CommunicatieWidget::maximumAge(const QString &field, int fallback)
{
    const int colon = field.indexOf(QLatin1Char(':'));
    if (colon < 1)
        return fallback;
    const int hours = field.leftRef(colon).toInt(nullptr, 10);
    const int minutes = field.midRef(colon + 1).toInt(nullptr, 10);
    return hours * timeunits::secondsPerHour + minutes * timeunits::secondsPerMinute;
}

// The threshold is the present time less the permitted age. With a threshold of 10:00:00, a stamp
// of 10:00:00 is out of date and one of 10:00:01 is not. An empty stamp does not count as out of
// date, but one that cannot be read does.
bool CommunicatieWidget::isOutOfDate(const QString &stamp, const QDateTime &threshold)
{
    if (stamp.isEmpty())
        return false;
    const QDateTime moment = QDateTime::fromString(stamp, stampPattern);
    return !moment.isValid() || threshold >= moment;
}

void CommunicatieWidget::responseCommunicationStatus(qint16 iCompressie,
                                                     const QByteArray &qbCommStatus)
{
    // Both ways of writing the table look stations up in the store, so nothing can be shown
    // without it. The progress is still brought to its end.
    if (!m_memory) {
        requestprogress::update(m_mainWindow, requestprogress::done);
        return;
    }
    requestprogress::update(m_mainWindow, answerPercent);
    const QStringList records =
        QString::fromLatin1(wire::unpackPayload(iCompressie, qbCommStatus)).split(QLatin1Char(';'));
    const QDateTime now = Clock::instance().now();
    QTableWidget *table = m_ui->tableWidget;
    if (table->columnCount() == 0)
        setUpColumns();
    // Neither the fill nor the refresh writes a cell in this column.
    table->setColumnHidden(PercentageColumn, true);
    // Rows must not move while their cells are written: each cell is put in by row number.
    table->setSortingEnabled(false);
    // An empty table means a first fill. If no station of an answer was known to the store, the
    // table stays empty and the next answer is treated as a first fill again.
    if (table->rowCount() == 0) {
        table->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
        fillTable(records, now);
        // Set while sorting is still off; switching it on below then sorts by this column, oldest
        // dates first. A refresh leaves the indicator alone, so the operator's own sort order is
        // applied again.
        table->horizontalHeader()->setSortIndicator(LastDataColumn, Qt::AscendingOrder);
    } else {
        refreshTable(records, now);
    }
    table->setSortingEnabled(true);
    table->viewport()->update();
    requestprogress::update(m_mainWindow, requestprogress::done);
}

void CommunicatieWidget::setUpColumns()
{
    QTableWidget *table = m_ui->tableWidget;
    table->setColumnCount(ColumnCount);
    // The labels go by position and must follow the column enumeration used for the cells.
    table->setHorizontalHeaderLabels({tr("Collect data"), tr("StationId"), tr("Group"),
                                      tr("Station"), tr("Last data"), tr("Last trend"),
                                      tr("Report"), tr("Percentage OK"), QString()});
}

void CommunicatieWidget::fillTable(const QStringList &records, const QDateTime &now)
{
    QTableWidget *table = m_ui->tableWidget;
    for (const QString &record : records) {
        // A split gives at least one element, even for the empty text after a closing ";", so the
        // key can be read with at(). The other fields may be missing and are tested for below.
        const QStringList fields = record.split(QLatin1Char('|'));
        const QString key = DBMemory::stationKey(fields.at(KeyField));
        const StationEntry &entry = m_memory->station(key);
        // A station the store does not know gets no row.
        if (entry.name().isEmpty())
            continue;
        const int number = entry.numberValue();
        const int age = maximumAge(fields.value(AgeField));
        // With the time at 12:00 and an age of "1:30", 5400 seconds, the threshold is 10:30.
        const QDateTime threshold = now.addSecs(-age);
        const int row = table->rowCount();
        table->insertRow(row);

        auto *collect = new QTableWidgetItem;
        collect->setFlags(Qt::ItemIsSelectable | Qt::ItemIsUserCheckable | Qt::ItemIsEnabled);
        table->setItem(row, CollectColumn, collect);
        QTableWidgetItem *id = plainItem(QStringLiteral("%1").arg(
            entry.referenceNumber(), panelsupport::stationDigits, 10, QLatin1Char('0')));
        // The visible text is the padded reference number; the plain station number kept here is
        // what refreshTable finds the row by. It must read the same as DBMemory::stationKey gives
        // for the record.
        id->setData(Qt::UserRole, QString::number(number));
        table->setItem(row, StationIdColumn, id);
        table->setItem(row, GroupColumn, plainItem(entry.groups()));
        table->setItem(row, StationColumn, plainItem(entry.name()));

        quint16 bits = 0;
        bool outOfDate = false;
        // A short record leaves the cell without an item. refreshRow tests for that and does not
        // create one later.
        if (fields.size() > LastDataField) {
            QTableWidgetItem *lastData = plainItem();
            setDate(lastData, fields.at(LastDataField));
            outOfDate = isOutOfDate(fields.at(LastDataField), threshold);
            // The line state comes from the store's live tags, not from the record, which only
            // supplies the dates.
            bits |= connectionBits(liveValue(number, "STAT"));
            lastData->setIcon(connectionIcon(bits));
            table->setItem(row, LastDataColumn, lastData);
        }
        if (fields.size() > LastTrendField) {
            QTableWidgetItem *lastTrend = plainItem();
            setDate(lastTrend, fields.at(LastTrendField));
            const quint16 history = historyBits(liveValue(number, "HIST"));
            lastTrend->setIcon(historyIcon(history));
            bits |= history;
            table->setItem(row, LastTrendColumn, lastTrend);
        }
        if (fields.size() > ReportField)
            table->setItem(row, ReportColumn, plainItem(fields.at(ReportField)));

        setCollectCell(collect, outOfDate);
        // Ticked here for stations that are out of date. A refresh updates the text and icon but
        // not the tick, so the operator's selection survives it.
        collect->setCheckState(outOfDate ? Qt::Checked : Qt::Unchecked);
        collect->setIcon(outOfDate ? m_icons.storing : m_icons.neutral);
        if (outOfDate)
            bits |= NotUpToDate;
        // Kept per station for refreshRow, which compares the new state with these bits and falls
        // back on this age.
        m_stateBits.insert(key, bits);
        m_maximumAge.insert(key, age);
    }
}

// Walks the existing rows, not the records: a station without a row gets none here, and a row
// without a usable record keeps its contents. If a station occurs twice in the answer, the last
// record counts.
void CommunicatieWidget::refreshTable(const QStringList &records, const QDateTime &now)
{
    QMap<QString, QStringList> rests;
    for (const QString &record : records) {
        const int separator = record.indexOf(QLatin1Char('|'));
        // Skips records without a separator or with an empty key.
        if (separator >= 1)
            rests.insert(DBMemory::stationKey(record.left(separator)),
                         record.mid(separator + 1).split(QLatin1Char('|')));
    }
    QTableWidget *table = m_ui->tableWidget;
    for (int row = 0; row < table->rowCount(); ++row) {
        const QTableWidgetItem *id = table->item(row, StationIdColumn);
        const QString key = id ? id->data(Qt::UserRole).toString() : QString();
        const auto rest = rests.constFind(key);
        // The size test is what allows refreshRow to read its fields with at().
        if (rest == rests.cend() || rest->size() < RestFieldCount ||
            m_memory->station(key).name().isEmpty())
            continue;
        refreshRow(row, key, *rest, now);
    }
}

void CommunicatieWidget::refreshRow(int row, const QString &key, const QStringList &fields,
                                    const QDateTime &now)
{
    QTableWidget *table = m_ui->tableWidget;
    const int number = key.toInt(nullptr, 10);
    const quint16 stored = m_stateBits.value(key, 0);
    // An age missing from the record falls back on the one from the first fill. An age that does
    // come with a refresh applies to this pass only and is not stored.
    const int age = maximumAge(fields.at(RestAge), m_maximumAge.value(key, defaultMaximumAge));
    const bool outOfDate = isOutOfDate(fields.at(RestLastData), now.addSecs(-age));
    constexpr quint16 connectionMask = Connected | ActiveConnection;

    // Icons change only with the state, so that a refresh does not reload them all.
    quint16 bits = outOfDate ? quint16(NotUpToDate) : quint16(0);
    if (QTableWidgetItem *lastData = table->item(row, LastDataColumn)) {
        setDate(lastData, fields.at(RestLastData));
        const quint16 connection = connectionBits(liveValue(number, "STAT"));
        // connectionBits sets at most one bit, so two tests cover each change: a bit that was not
        // stored, as when Connected becomes ActiveConnection, or no bit where one was stored, as
        // when the line drops.
        if ((connection & ~stored) != 0 || (connection == 0 && (stored & connectionMask) != 0))
            lastData->setIcon(connectionIcon(connection));
        bits |= connection;
    } else {
        // Without a cell the stored bits are carried over, or the comparison at the end would see
        // a change that did not happen.
        bits |= stored & connectionMask;
    }
    if (QTableWidgetItem *lastTrend = table->item(row, LastTrendColumn)) {
        setDate(lastTrend, fields.at(RestLastTrend));
        const quint16 history = historyBits(liveValue(number, "HIST"));
        // The exclusive or leaves the history bit set only when it differs from the stored one,
        // whether collecting began or ended.
        if ((history ^ stored) & CollectingHistory)
            lastTrend->setIcon(historyIcon(history));
        bits |= history;
    } else {
        bits |= stored & CollectingHistory;
    }
    if (QTableWidgetItem *collect = table->item(row, CollectColumn)) {
        setCollectCell(collect, outOfDate);
        if (outOfDate != ((stored & NotUpToDate) != 0))
            collect->setIcon(outOfDate ? m_icons.storing : m_icons.neutral);
    }
    if (QTableWidgetItem *report = table->item(row, ReportColumn)) {
        const QString text = fields.at(RestReport);
        // A readable stamp is stored as a date, so that it compares by time; other text is kept as
        // it came.
        const QDateTime stamp = wallclock::read(text, stampPattern);
        report->setData(Qt::EditRole,
                        !text.isEmpty() && stamp.isValid() ? QVariant(stamp) : QVariant(text));
    }
    if (bits != stored)
        m_stateBits.insert(key, bits);
}

// Stored as a date value, the column sorts by time and not by its displayed text. A stamp that
// cannot be read stays visible as text.
void CommunicatieWidget::setDate(QTableWidgetItem *item, const QString &stamp)
{
    const QDateTime moment = wallclock::read(stamp, stampPattern);
    item->setData(Qt::EditRole, moment.isValid() ? QVariant(moment) : QVariant(stamp));
}

void CommunicatieWidget::setCollectCell(QTableWidgetItem *item, bool outOfDate)
{
    item->setText(outOfDate ? outOfDateText : QString());
    item->setData(Qt::UserRole, outOfDate);
}

// The station number is padded with zeros to stationDigits to form the tag. Without a store the
// result is 0, which the callers turn into no connection and no history being collected.
int CommunicatieWidget::liveValue(int station, const char *field) const
{
    const QString tag = QStringLiteral("COM.%1.%2")
                            .arg(station, panelsupport::stationDigits, 10, QLatin1Char('0'))
                            .arg(QLatin1String(field));
    // A tag the store does not hold reads "No data", which counts as 0.
    return m_memory ? m_memory->getTagValue(tag).toInt(nullptr, 10) : 0;
}

// 0 or less gives no bit, 1 to 98 Connected, 99 and up ActiveConnection. The two are never set
// together, which the icon test in refreshRow relies on.
quint16 CommunicatieWidget::connectionBits(int lineState)
{
    if (lineState >= activeConnectionValue)
        return ActiveConnection;
    return lineState >= 1 ? quint16(Connected) : quint16(0);
}

// 9 gives no bit, 10 and up CollectingHistory.
quint16 CommunicatieWidget::historyBits(int historyState)
{
    return historyState >= collectingHistoryValue ? quint16(CollectingHistory) : quint16(0);
}

QIcon CommunicatieWidget::connectionIcon(quint16 bits) const
{
    if (bits & ActiveConnection)
        return m_icons.active;
    return (bits & Connected) ? m_icons.connection : m_icons.noConnection;
}

// Shares the pictures of the line state: the connection icon stands for history being collected.
QIcon CommunicatieWidget::historyIcon(quint16 bits) const
{
    return (bits & CollectingHistory) ? m_icons.connection : m_icons.noConnection;
}
