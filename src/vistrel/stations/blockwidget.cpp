// Copyright (c) Vistrel developers
#include "stations/blockwidget.h"

#include "data/dbmemory.h"
#include "data/privileges.h"
#include "host/displayhost.h"
#include "net/compressionsetting.h"
#include "net/requestprogress.h"
#include "net/tcpclient.h"
#include "records/commandtexts.h"
#include "stations/blockreading.h"
#include "stations/logging.h"
#include "stations/panelsupport.h"
#include "ui_blockwidget.h"
#include "wire/compression.h"

#include <QHeaderView>
#include <QTimer>
#include <QTreeWidgetItemIterator>

namespace {
// Shows stations in a tree, asks the server for their block values every ten seconds and sends
// block or unblock commands for the ticked rows. updateBlockData() asks, responseBlockData()
// stores the answer in a map of values and a map of tag references, and evaluateRow() turns the
// values into text, colour and boxes. The marking buttons change only the boxes; Enroll_clicked()
// sends. It needs the tag references of an earlier answer, so no command goes out before one has
// come. The row texts also carry state between answers, such as the sent stamps.
constexpr int refreshMs = 10000;
constexpr int historyField = 22;
constexpr int stationKeyRole = Qt::UserRole;
const char singleCommand[] = "MRCBLOK";

// Row colour codes for Color(). Both changing states look the same there, and a ready station is
// shown as Plain.
enum Colour { Plain = 1, ToBlocked = 2, ToReady = 3, Blocked = 4 };

// The tags asked for each station. BlockReading::read() looks up its entries under these names,
// and Enroll_clicked() needs the references of MRCBLOK, SETBLOK and RSTBLOK, so a name dropped
// here is missing there as well.
const char *const blockTagNames[] = {
    "MRCBLOK",        "MRCBLOK.WAARDE", "MRCBLOK.STAMPREQ", "MRCBLOK.STAMPSND", "BLOKSTAT",
    "TREG_BLK_S_ACT", "SETBLOK",        "SETBLOK.WAARDE",   "SETBLOK.STAMPREQ", "SETBLOK.STAMPSND",
    "RSTBLOK",        "RSTBLOK.WAARDE", "RSTBLOK.STAMPREQ", "RSTBLOK.STAMPSND"};

// The start settings of one tree column. The header is only marked for translation here; the
// constructor translates it with tr(). A width of 0 leaves the column's width alone.
struct ColumnSetup
{
    const char *header;
    int width;
    bool hidden;
};
// The constructor indexes this table by column number, so it needs one entry for each column up to
// ColumnCount, in the order of the column constants.
const ColumnSetup columns[] = {
    {QT_TRANSLATE_NOOP("BlockWidget", "Group"), 250, false},
    {QT_TRANSLATE_NOOP("BlockWidget", "Station name"), 200, true},
    {QT_TRANSLATE_NOOP("BlockWidget", "Status"), 240, false},
    {QT_TRANSLATE_NOOP("BlockWidget", "(Un)block in progress"), 120, true},
    {QT_TRANSLATE_NOOP("BlockWidget", "Block"), 70, false},
    {QT_TRANSLATE_NOOP("BlockWidget", "Unblock"), 70, false},
    {QT_TRANSLATE_NOOP("BlockWidget", "Last (un)block sent"), 170, false},
    {"", 100, true},
    {"", 0, true}, // keeps the default width
};

// The key is kept as item data and not as visible text. A group row has none and gives an empty
// string.
QString stationKey(const QTreeWidgetItem *row)
{
    return row->data(BlockWidget::StationColumn, stationKeyRole).toString();
}
} // namespace

BlockWidget::BlockWidget(TcpClient *client, DBMemory *memory, int iconSize, const QString &stations,
                         QWidget *parent)
    : QWidget(parent)
    , m_ui(std::make_unique<Ui::BlockWidget>())
    , m_dataStore(memory)
    , m_mainWindow(parent)
{
    Q_UNUSED(iconSize)
    panelsupport::initResources();
    m_ui->setupUi(this);
    m_compression = compressionsetting::of(parent, m_compression);
    if (client)
        m_registration.reset(client, this);

    QTreeWidget *tree = m_ui->treeWidget;
    tree->setColumnCount(ColumnCount);
    QStringList headers;
    for (const ColumnSetup &column : columns)
        headers.append(tr(column.header));
    tree->setHeaderLabels(headers);
    tree->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    // This is the mode that stays: the widths set below hold until the user drags a header. Under
    // ResizeToContents the header would ignore setColumnWidth().
    tree->header()->setSectionResizeMode(QHeaderView::Interactive);
    for (int column = 0; column < ColumnCount; ++column) {
        tree->setColumnHidden(column, columns[column].hidden);
        if (columns[column].width > 0)
            tree->setColumnWidth(column, columns[column].width);
    }
    for (const char *name : blockTagNames)
        m_blockTagNames.append(QLatin1String(name));
    for (const QString &station : stations.split(QLatin1Char(';'), Qt::SkipEmptyParts))
        m_stations.append(station);
    // Without stations there is nothing to ask or mark, so no timer starts and the buttons stay
    // unconnected.
    if (m_stations.isEmpty())
        return;

    // Asked at once, because the timer fires for the first time only after a full interval.
    updateBlockData();
    m_refreshTimer = new QTimer(this);
    connect(m_refreshTimer, &QTimer::timeout, this, &BlockWidget::updateBlockData);
    m_refreshTimer->start(refreshMs);
    // Connected for every user: without the right to block, the slots say so and change
    // nothing, where unconnected controls would take ticks and clicks without a word.
    connect(tree, &QTreeWidget::currentItemChanged, this, &BlockWidget::currentItemChanged);
    connect(tree, &QTreeWidget::itemChanged, this, &BlockWidget::treeItemChanged);
    connect(m_ui->pbBlock, &QPushButton::clicked, this, &BlockWidget::Block_clicked);
    connect(m_ui->pbUnblock, &QPushButton::clicked, this, &BlockWidget::UnBlock_clicked);
    connect(m_ui->pbNoaction, &QPushButton::clicked, this, &BlockWidget::NoAction_clicked);
    connect(m_ui->enrollButton, &QPushButton::clicked, this, &BlockWidget::Enroll_clicked);
    connect(m_ui->refreshButton, &QPushButton::clicked, this, &BlockWidget::updateBlockData);
    if (tree->topLevelItemCount() == 0)
        buildTree();
}

// Defined here because the unique_ptr must see the complete Ui::BlockWidget to delete it, and
// ui_blockwidget.h supplies that.
BlockWidget::~BlockWidget() = default;

// Builds two levels, group rows at the top and station rows below them, in the order of
// m_stations. stationRows() relies on this shape. A station whose entry has no name gets no row,
// though its key is still part of each request.
void BlockWidget::buildTree()
{
    if (!m_dataStore)
        return;
    QTreeWidget *tree = m_ui->treeWidget;
    QTreeWidgetItem *group = nullptr;
    QString groupText;
    for (const QString &key : qAsConst(m_stations)) {
        const StationEntry &entry = m_dataStore->station(key);
        if (entry.name().isEmpty())
            continue;
        // The parts of a group path are joined for display: "North|East" becomes "North - East".
        QString text = entry.groups();
        text.replace(QLatin1Char('|'), QLatin1String(" - "));
        if (text.isEmpty())
            text = tr("Main");
        // Stations of one group that are not next to each other get a group row each.
        if (!group || text != groupText) {
            group = new QTreeWidgetItem(tree);
            group->setText(GroupColumn, text);
            group->setIcon(GroupColumn, QIcon(QStringLiteral(":/groep")));
            groupText = text;
        }
        auto *row = new QTreeWidgetItem(group);
        // The number is padded to three digits, so 7 is shown as "007" before the name.
        row->setText(GroupColumn,
                     QStringLiteral("%1 ").arg(entry.referenceNumber(), 3, 10, QLatin1Char('0')) +
                         entry.name());
        row->setIcon(GroupColumn, QIcon(QStringLiteral(":/station_normal")));
        row->setData(GroupColumn, stationKeyRole, key);
        // stationKey() reads the key from this column; without it evaluateRow() would find none of
        // the station's values.
        row->setData(StationColumn, stationKeyRole, key);
    }
    tree->expandAll();
}

void BlockWidget::setIconSize(const QSize &iconSize)
{
    Q_UNUSED(iconSize)
}

void BlockWidget::currentItemChanged(QTreeWidgetItem *current, QTreeWidgetItem *previous)
{
    Q_UNUSED(current)
    Q_UNUSED(previous)
}

// Asking and reading the block values.

void BlockWidget::updateBlockData()
{
    if (!m_registration.client())
        return;
    if (m_mainWindow)
        requestprogress::start(m_mainWindow.data(), tr("Requesting Block data"));
    // Tag names and station keys form two lists parted by a semicolon: stations "12;15" give
    // "MRCBLOK|MRCBLOK.WAARDE|...;12|15".
    const QString text = m_blockTagNames.join(QLatin1Char('|')) + QLatin1Char(';') +
                         m_stations.join(QLatin1Char('|'));
    QByteArray payload = text.toLatin1();
    if (m_compression != 0)
        payload = qCompress(payload, m_compression);
    if (payload.isEmpty())
        return;
    // Copied to locals because naming the members inside the lambda would capture this instead of
    // their values.
    const qint16 reference = m_registration.widgetRef();
    const qint16 compression = m_compression;
    panelsupport::request(m_registration.client(), [=](TcpClient &link) {
        link.requestBlockData(reference, compression, payload);
    });
}

// Reads an answer whose first record lists the tag names and whose other records hold a station
// key followed by a value and a reference for each name. "MRCBLOK|BLOKSTAT;12|1|L300|0|L301"
// stores "12.MRCBLOK" as 1 with reference L300 and "12.BLOKSTAT" as 0 with L301. Entries the
// answer does not mention keep their earlier contents.
void BlockWidget::responseBlockData(qint16 iCompressie, const QByteArray &baDesc)
{
    requestprogress::update(m_mainWindow, requestprogress::answered);
    bool unpacked = false;
    const QString text = QString::fromLatin1(
        wire::unpackPayload(iCompressie, baDesc, wire::defaultUncompressLimit, &unpacked));
    if (!unpacked)
        qCWarning(lcStationPanels) << "block data of" << baDesc.size() << "bytes not unpacked";
    if (text.isEmpty()) {
        requestprogress::update(m_mainWindow, requestprogress::done);
        return;
    }
    // The parts point into text, which must stay alive and unchanged while they are in use;
    // toString() makes the copies that are stored.
    const QVector<QStringRef> records = text.splitRef(QLatin1Char(';'));
    // Splitting an empty text would give one empty name, and values would be stored under a key
    // such as "12."; an empty list stores nothing.
    const QVector<QStringRef> names =
        records.first().isEmpty() ? QVector<QStringRef>() : records.first().split(QLatin1Char('|'));
    for (int i = 1; i < records.size(); ++i) {
        if (records.at(i).isEmpty())
            continue;
        const QVector<QStringRef> fields = records.at(i).split(QLatin1Char('|'));
        const QString prefix = fields.first().toString() + QLatin1Char('.');
        int field = 1;
        for (const QStringRef &name : names) {
            // A record may end early: the values read so far are kept, and a last value without a
            // reference leaves the earlier reference in place.
            if (field >= fields.size())
                break;
            const QString key = prefix + name;
            m_blockValues.insert(key, fields.at(field++).toString());
            if (field >= fields.size())
                break;
            m_blockReferences.insert(key, fields.at(field++).toString());
        }
    }
    // All station rows are worked out again from the maps, including those the answer did not
    // mention.
    for (QTreeWidgetItem *row : stationRows())
        evaluateRow(row);
    requestprogress::update(m_mainWindow, requestprogress::done);
}

// Brings one row up to date from the stored values. The order matters: the new stamps are compared
// with those kept in the row before the row takes them over at the end.
void BlockWidget::evaluateRow(QTreeWidgetItem *row)
{
    const BlockReading reading = BlockReading::read(m_blockValues, stationKey(row));
    if (!reading.method.isEmpty())
        row->setText(MethodColumn, reading.method);
    if (!reading.available) {
        row->setText(StatusColumn, tr("Function is not available"));
        return;
    }
    // Different stamps mean that a command went out since the last reading, so the ticks are
    // cleared and the same command is not sent again by the next Enroll. The first stamps a row
    // receives count as a change too.
    const bool sentChanged = row->text(SentStampsColumn) != reading.sentStamps();
    if (sentChanged) {
        row->setCheckState(BlockColumn, Qt::Unchecked);
        row->setCheckState(UnblockColumn, Qt::Unchecked);
    }
    // A row under way keeps the state shown on sending while the stamps are the same; otherwise an
    // answer that still holds the old values would put the old state back.
    if (row->text(ProgressColumn) == tr("In progress") && !sentChanged)
        return;
    switch (reading.state()) {
    case BlockReading::State::Blocked:
        showState(row, Blocked, tr("Blocked"));
        break;
    case BlockReading::State::ToBlocked:
        showState(row, ToBlocked, tr("Status changing from ready to blocked"));
        break;
    case BlockReading::State::ToReady:
        showState(row, ToReady, tr("Status changing from blocked to ready"));
        break;
    case BlockReading::State::Ready:
        showState(row, Plain, tr("Ready"));
        break;
    // The status text and colour stay as they were, but the time and stamps below are still
    // updated.
    case BlockReading::State::Unchanged:
        break;
    }
    row->setText(LastSentColumn, reading.lastSentText(tr("Time out")));
    row->setText(SentStampsColumn, reading.sentStamps());
    // A station with block tags shows both boxes.
    row->setCheckState(BlockColumn, row->checkState(BlockColumn));
    // Setting a box to its own state looks idle, but Qt draws a check box only once the item has
    // check state data. Rows without the function return earlier and so get no boxes here.
    row->setCheckState(UnblockColumn, row->checkState(UnblockColumn));
}

void BlockWidget::showState(QTreeWidgetItem *row, int code, const QString &text)
{
    row->setText(StatusColumn, text);
    Color(row, code);
}

// Colours the row from the group column up to the last sent column. Plain passes empty brushes,
// which takes an earlier colour away; an unknown code leaves the row as it is.
void BlockWidget::Color(QTreeWidgetItem *item, int code)
{
    QBrush background;
    QBrush foreground;
    switch (code) {
    case Plain:
        break;
    case ToBlocked:
    case ToReady:
        background = QColor(Qt::yellow);
        foreground = QColor(Qt::black);
        break;
    case Blocked:
        background = QColor(Qt::red);
        foreground = QColor(Qt::white);
        break;
    default:
        return;
    }
    for (int column = GroupColumn; column <= LastSentColumn; ++column) {
        item->setBackground(column, background);
        item->setForeground(column, foreground);
    }
}

// Marking and sending.

QList<QTreeWidgetItem *> BlockWidget::stationRows() const
{
    QList<QTreeWidgetItem *> rows;
    // The iterator visits group rows as well; only station rows have a parent item.
    for (QTreeWidgetItemIterator it(m_ui->treeWidget); *it; ++it) {
        if ((*it)->parent())
            rows.append(*it);
    }
    return rows;
}

// Goes by the status text evaluateRow() writes, so both must use the same translated string.
// Before the first answer the status is empty and a station row counts as available.
bool BlockWidget::isAvailable(const QTreeWidgetItem *row) const
{
    return !stationKey(row).isEmpty() &&
           !row->text(StatusColumn).contains(tr("Function is not available"));
}

// Sets both boxes of each available row and sends nothing. Ticking a box also runs
// treeItemChanged(), which clears the other one; that agrees with the callers, as none asks for
// both.
void BlockWidget::mark(Qt::CheckState block, Qt::CheckState unblock)
{
    for (QTreeWidgetItem *row : stationRows()) {
        if (!isAvailable(row))
            continue;
        row->setCheckState(BlockColumn, block);
        row->setCheckState(UnblockColumn, unblock);
    }
    requestprogress::update(m_mainWindow, requestprogress::done);
}

// Tells the user when the right is missing, so it is meant for answering an action and not for a
// silent test. It also returns false when there is no data store.
bool BlockWidget::mayBlock()
{
    if (m_dataStore && m_dataStore->hasPrivilege(Privilege::StationBlocking, Access::Write))
        return true;
    panelsupport::tellRefused(this, tr("You may view the block state of the stations, but you "
                                       "have no right to block or unblock them."));
    return false;
}

void BlockWidget::Block_clicked()
{
    if (mayBlock())
        mark(Qt::Checked, Qt::Unchecked);
}

void BlockWidget::UnBlock_clicked()
{
    if (mayBlock())
        mark(Qt::Unchecked, Qt::Checked);
}

void BlockWidget::NoAction_clicked()
{
    if (mayBlock())
        mark(Qt::Unchecked, Qt::Unchecked);
}

// Keeps Block and Unblock from being ticked together, whether the user or the code sets them. The
// slot runs again for its own changes, but those only clear boxes and end at the first test.
void BlockWidget::treeItemChanged(QTreeWidgetItem *ti, int iCol)
{
    if ((iCol != BlockColumn && iCol != UnblockColumn) || ti->checkState(iCol) != Qt::Checked)
        return;
    if (!m_dataStore || !m_dataStore->hasPrivilege(Privilege::StationBlocking, Access::Write)) {
        // Taken back before the box opens, so the tick never stands.
        ti->setCheckState(iCol, Qt::Unchecked);
        mayBlock();
        return;
    }
    ti->setCheckState(iCol == BlockColumn ? UnblockColumn : BlockColumn, Qt::Unchecked);
}

// Turns the ticks of a row into a tag name and a value. MRCBLOK takes "1" to block and "0" to
// unblock; otherwise "1" goes to SETBLOK or RSTBLOK. Without a tick the value is empty and the
// result is false, and the name must not be used.
bool BlockWidget::command(const QTreeWidgetItem *row, QString *value, QString *name) const
{
    const bool single = row->text(MethodColumn).contains(QLatin1String(singleCommand));
    const bool block = row->checkState(BlockColumn) == Qt::Checked;
    const bool unblock = row->checkState(UnblockColumn) == Qt::Checked;
    value->clear();
    if (block)
        value->append(QLatin1Char('1'));
    if (unblock)
        value->append(QLatin1Char(single ? '0' : '1'));
    if (single)
        *name = QLatin1String(singleCommand);
    else
        *name = block ? QStringLiteral("SETBLOK") : QStringLiteral("RSTBLOK");
    return !value->isEmpty();
}

// Passes the setpoint to the display host of the main window together with the blocking privilege
// and the station; without a host it does nothing.
void BlockWidget::sendSetpoint(const QString &tagRef, const QString &value, int station)
{
    if (DisplayHost *host = DisplayHost::of(m_mainWindow.data()))
        host->sendSetpoint(tagRef, value, {}, {}, {}, int(Privilege::StationBlocking), station);
}

void BlockWidget::Enroll_clicked()
{
    // mayBlock() is true only when there is a data store, which the loop below uses without
    // testing it again.
    if (!mayBlock())
        return;
    QStringList refused;
    for (QTreeWidgetItem *row : stationRows()) {
        QString value;
        QString name;
        if (!command(row, &value, &name))
            continue;
        const QString key = stationKey(row);
        const int station = key.toInt(nullptr, 10);
        // The key must be the number the data store holds for this station, since that number goes
        // out with the setpoint. A key that is no number reads as 0.
        if (!isAvailable(row) || m_dataStore->station(key).numberValue() != station ||
            !m_mainWindow)
            continue;
        // Refused before anything shows as under way: the row keeps its marks.
        if (!m_dataStore->hasStationPrivilege(Privilege::StationBlocking, Access::Write, station)) {
            refused.append(row->text(GroupColumn));
            continue;
        }
        const QString mapKey = key + QLatin1Char('.') + name;
        // The reference comes from the last answer that held this tag for the station.
        const QString tagRef =
            m_blockValues.contains(mapKey) ? m_blockReferences.value(mapKey) : QString();
        // Without the command tag's reference the setpoint would name no tag at all.
        if (tagRef.isEmpty()) {
            qCWarning(lcStationPanels) << "station" << key << "has no reference for" << name;
            continue;
        }
        // The changing state is shown at once, without waiting for the next answer. For the single
        // command the value tells the direction; for the other two the name does.
        if (name == QLatin1String(singleCommand)) {
            if (value.contains(QLatin1Char('1')))
                showState(row, ToBlocked, tr("Status changing from ready to blocked"));
            else
                showState(row, ToReady, tr("Status changing from blocked to ready"));
        } else if (name == QLatin1String("SETBLOK")) {
            showState(row, ToBlocked, tr("Status changing from ready to blocked"));
        } else {
            showState(row, ToReady, tr("Status changing from blocked to ready"));
        }
        sendSetpoint(tagRef, value, station);
        // The station's history is collected as well.
        sendSetpoint(
            QLatin1Char('L') +
                QString::number(qint64(station) * records::referencesPerStation + historyField),
            QStringLiteral("1"), station);
        // evaluateRow() compares with this same translated text to keep the state just shown.
        row->setText(ProgressColumn, tr("In progress"));
    }
    requestprogress::update(m_mainWindow, requestprogress::done);
    // The refused stations are gathered into one message after the loop, one on each line, so that
    // a box does not interrupt the sending for each of them.
    if (!refused.isEmpty())
        panelsupport::tellRefused(
            this, tr("You have no right to block or unblock these stations; nothing was sent "
                     "to them:\n%1")
                      .arg(refused.join(QLatin1Char('\n'))));
}
