// Copyright (c) Vistrel developers
#include "lists/stationlistmodel.h"

#include "lists/serverchanges.h"

#include <QBrush>
#include <QColor>
#include <QFontMetrics>
#include <QGuiApplication>

#include <array>

namespace {

// Keeps the table as one text list per row, plus flags that tell how each row stands against the
// server's stations in m_server. Edits enter through setData or setRowCells, which store the texts
// and call updateEdited; setFlags then keeps the unsent count and its signal in step. markSent
// marks edited rows as enrolled, and refreshRow later settles a row against the station the server
// reports, by taking it over, merging or keeping the edit. data turns the flags into colours and
// tooltips and masks secrets. A new model has no rows until reset or clear is called.
constexpr std::array<const char *, StationListModel::ColumnCount> listHeaders = {
    QT_TRANSLATE_NOOP("StationListModel", "RECORDNR"),
    QT_TRANSLATE_NOOP("StationListModel", "RTUNAME"),
    QT_TRANSLATE_NOOP("StationListModel", "RTU ID"),
    QT_TRANSLATE_NOOP("StationListModel", "RTU CODE"),
    QT_TRANSLATE_NOOP("StationListModel", "PHONENUMBER"),
    QT_TRANSLATE_NOOP("StationListModel", "PLC TYPE"),
    QT_TRANSLATE_NOOP("StationListModel", "CONNECTION TYPE"),
    QT_TRANSLATE_NOOP("StationListModel", "BAUDRATE"),
    QT_TRANSLATE_NOOP("StationListModel", "DATABITS"),
    QT_TRANSLATE_NOOP("StationListModel", "STOPBITS"),
    QT_TRANSLATE_NOOP("StationListModel", "PARITY"),
    QT_TRANSLATE_NOOP("StationListModel", "HISTDATACOLLECT TIME 1"),
    QT_TRANSLATE_NOOP("StationListModel", "HISTDATACOLLECT TIME 2"),
    QT_TRANSLATE_NOOP("StationListModel", "HISTDATACOLLECT TIME 3"),
    QT_TRANSLATE_NOOP("StationListModel", "INTERVAL"),
    QT_TRANSLATE_NOOP("StationListModel", "OFFSET"),
    QT_TRANSLATE_NOOP("StationListModel", "MAX CONNECTION TIME"),
    QT_TRANSLATE_NOOP("StationListModel", "DEFAULT DC"),
    QT_TRANSLATE_NOOP("StationListModel", "IPADDRESS"),
    QT_TRANSLATE_NOOP("StationListModel", "USERNAME"),
    QT_TRANSLATE_NOOP("StationListModel", "PASSWORD"),
    QT_TRANSLATE_NOOP("StationListModel", "TEMPLATE"),
    QT_TRANSLATE_NOOP("StationListModel", "GROUP"),
    QT_TRANSLATE_NOOP("StationListModel", "ALARMCODE"),
    QT_TRANSLATE_NOOP("StationListModel", "LATITUDE"),
    QT_TRANSLATE_NOOP("StationListModel", "LONGITUDE"),
    QT_TRANSLATE_NOOP("StationListModel", "INITSTRING"),
    QT_TRANSLATE_NOOP("StationListModel", "BAG_ID"),
    QT_TRANSLATE_NOOP("StationListModel", "STREET"),
    QT_TRANSLATE_NOOP("StationListModel", "ZIPCODE"),
    QT_TRANSLATE_NOOP("StationListModel", "CITY"),
    QT_TRANSLATE_NOOP("StationListModel", "PHOTONAME"),
    QT_TRANSLATE_NOOP("StationListModel", "SCADA ID"),
    QT_TRANSLATE_NOOP("StationListModel", "OVERVIEW TOFNAME"),
    QT_TRANSLATE_NOOP("StationListModel", "IEC104 T3"),
    QT_TRANSLATE_NOOP("StationListModel", "XML EXPORT"),
    nullptr, // the last two depend on the variant
    nullptr,
};

// These are the positions of the two nullptr entries in listHeaders. When ColumnCount changes,
// both numbers and the placeholders must move with it: 38 columns put the last two at 36 and 37.
constexpr int warningColumn = 36;
constexpr int alarmColumn = 37;
const char *const resetWarning = QT_TRANSLATE_NOOP("StationListModel", "COMMUNICATION WARNING W1");
const char *const resetAlarm = QT_TRANSLATE_NOOP("StationListModel", "COMMUNICATION ALARM W1xN");
const char *const clearWarning = QT_TRANSLATE_NOOP("StationListModel", "COMMUNICATION WARNING");
const char *const clearAlarm = QT_TRANSLATE_NOOP("StationListModel", "COMMUNICATION ALARM");

const QColor editedColour(255, 244, 200);
const QColor sentColour(222, 236, 255);
const QColor changedOnServerColour(255, 214, 204);

// Stands in for a row stored as an empty list. It is built once and shared, so a blank row is read
// without storing cells; to write, copy it into m_rows first, as setData does.
const QStringList &blankCells()
{
    static const QStringList cells = [] {
        QStringList texts;
        texts.append(QStringLiteral("0"));
        for (int column = 1; column < StationListModel::ColumnCount; ++column)
            texts.append(QString());
        return texts;
    }();
    return cells;
}

/// Whether two rows hold the same values as their columns read them: what the server sends
/// back in a form of its own ("07:30" for "7:30") is what was sent.
bool sameValues(const QStringList &first, const QStringList &second)
{
    if (first.size() != second.size())
        return false;
    for (int column = 0; column < first.size(); ++column) {
        if (!fieldcheck::sameValue(StationRecord::columnRule(column), first.at(column),
                                   second.at(column)))
            return false;
    }
    return true;
}

} // namespace

StationListModel::StationListModel(QObject *parent)
    : QAbstractTableModel(parent)
{}

QString StationListModel::mask()
{
    // Six bullets whatever the password's length, so the shown text does not tell how long it is.
    return QStringLiteral("\u2022\u2022\u2022\u2022\u2022\u2022");
}

bool StationListModel::rtuIdSuffixIsPassword(const QString &protocol)
{
    // The match is exact and case-sensitive, and a protocol not listed, the empty one of a blank
    // row included, counts as having a password. With "MODBUS" a cell "12/3" is shown whole; with
    // an unlisted protocol it becomes "12/" and the mask.
    static const QStringList numbered = {QStringLiteral("SMCOMLI"), QStringLiteral("LOGIMAC"),
                                         QStringLiteral("MODBUS"), QStringLiteral("COMLI"),
                                         QStringLiteral("MJKCOMLI")};
    return !numbered.contains(protocol);
}

QString StationListModel::rtuIdCell(const StationRecord &record)
{
    return record.rtuIdColumn();
}

void StationListModel::readRtuIdCell(const QString &text, StationRecord &record)
{
    record.setRtuIdColumn(text);
}

QStringList StationListModel::cellsOf(const StationRecord &record)
{
    return record.columnTexts();
}

StationRecord StationListModel::recordOf(const QStringList &cells)
{
    StationRecord record;
    record.setColumnTexts(cells);
    return record;
}

// Zeroes the count without a signal, so reset and clear note hasUnsentEdits beforehand and emit
// unsentEditsChanged themselves.
void StationListModel::setBlank(int rowCount)
{
    m_rows = QVector<QStringList>(qMax(0, rowCount));
    m_flags = QVector<quint8>(m_rows.size(), 0);
    m_unsentCount = 0;
}

void StationListModel::reset(int rowCount, const QMap<int, StationRecord> &stations)
{
    const bool wasUnsent = hasUnsentEdits();
    beginResetModel();
    setBlank(rowCount);
    m_server = stations;
    m_headerVariant = HeaderVariant::Reset;
    for (auto it = stations.cbegin(); it != stations.cend(); ++it) {
        // Stations count from 1, rows from 0: in a table of 100 rows station 100 fills row 99,
        // while station 101 gives row 100 and gets no cells, though it stays in m_server.
        const int row = it.key() - 1;
        if (row >= 0 && row < m_rows.size())
            m_rows[row] = cellsOf(it.value());
    }
    endResetModel();
    emit headerDataChanged(Qt::Horizontal, 0, ColumnCount - 1);
    if (wasUnsent)
        emit unsentEditsChanged(false);
}

void StationListModel::clear(int rowCount, const QMap<int, StationRecord> &stations)
{
    const bool wasUnsent = hasUnsentEdits();
    beginResetModel();
    setBlank(rowCount);
    m_server = stations;
    m_headerVariant = HeaderVariant::Clear;
    // The cells stay blank and only the flags are set here. updateEdited compares with m_server,
    // so that must be assigned before this loop; a row whose station holds more than the blank
    // texts becomes an edit.
    for (auto it = stations.cbegin(); it != stations.cend(); ++it) {
        const int row = it.key() - 1;
        if (row >= 0 && row < m_rows.size())
            updateEdited(row);
    }
    endResetModel();
    emit headerDataChanged(Qt::Horizontal, 0, ColumnCount - 1);
    if (wasUnsent != hasUnsentEdits())
        emit unsentEditsChanged(hasUnsentEdits());
}

int StationListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_rows.size();
}

int StationListModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QString StationListModel::cell(int row, int column) const
{
    if (row < 0 || row >= m_rows.size() || column < 0 || column >= ColumnCount)
        return {};
    const QStringList &cells = m_rows.at(row);
    return cells.isEmpty() ? blankCells().at(column) : cells.at(column);
}

QStringList StationListModel::rowCells(int row) const
{
    if (row < 0 || row >= m_rows.size() || m_rows.at(row).isEmpty())
        return blankCells();
    return m_rows.at(row);
}

bool StationListModel::isSecret(int row, int column) const
{
    if (column == PasswordColumn)
        return true;
    return column == RtuIdColumn && rtuIdSuffixIsPassword(cell(row, ProtocolColumn));
}

QString StationListModel::shownText(int row, int column) const
{
    const QString text = cell(row, column);
    if (text.isEmpty() || !isSecret(row, column))
        return text;
    if (column == PasswordColumn)
        return mask();
    // Only the part behind the first slash is hidden: "12/abc" is shown as "12/" and the mask.
    const int slash = text.indexOf(QLatin1Char('/'));
    return slash > 0 ? text.left(slash + 1) + mask() : text;
}

QVariant StationListModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_rows.size())
        return {};
    const int row = index.row();
    switch (role) {
    case Qt::DisplayRole:
        return shownText(row, index.column());
    case Qt::EditRole:
        // The stored text, not the mask: an editor given the bullets would write them back through
        // setData.
        return cell(row, index.column());
    case SecretRole:
        return isSecret(row, index.column());
    case Qt::SizeHintRole: {
        // Fitted to its contents, one long text would take the whole table's width; the
        // column stays as wide as shownTextLength characters and the view elides the rest.
        const QString shown = shownText(row, index.column());
        if (shown.size() <= shownTextLength)
            return {};
        const QFontMetrics metrics(QGuiApplication::font());
        return QSize(metrics.horizontalAdvance(shown.left(shownTextLength)), metrics.height());
    }
    case Qt::BackgroundRole:
        switch (rowState(row)) {
        case RowState::Edited:
            return QBrush(editedColour);
        case RowState::Sent:
            return QBrush(sentColour);
        case RowState::ChangedOnServer:
        case RowState::NotStored:
            return QBrush(changedOnServerColour);
        case RowState::Stored:
            break;
        }
        return {};
    case Qt::ToolTipRole:
        switch (rowState(row)) {
        case RowState::Edited:
            return tr("Changed here, not yet enrolled");
        case RowState::Sent:
            return tr("Enrolled; waiting for the server");
        case RowState::ChangedOnServer:
            return tr("Changed here and on the server since; Reload shows the server's version");
        case RowState::NotStored:
            return tr("Enrolled, but the server did not store it; enrol again, or Reload for the "
                      "server's version");
        case RowState::Stored:
            break;
        }
        return {};
    default:
        return {};
    }
}

bool StationListModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (!index.isValid() || role != Qt::EditRole || index.row() >= m_rows.size())
        return false;
    const int row = index.row();
    // A typed number or time is kept as its check reads it, without the blanks around it; an
    // editor left without typing gives the cell's own text back, which stays as it is.
    const QString text = fieldcheck::keptText(StationRecord::columnRule(index.column()),
                                              value.toString(), cell(row, index.column()));
    // Tested before the row is touched, so that an unchanged text neither turns an empty row into
    // 38 stored cells nor emits a signal. The cell already holds what was asked for, hence true.
    if (cell(row, index.column()) == text)
        return true;
    QStringList &cells = m_rows[row];
    if (cells.isEmpty())
        cells = blankCells();
    cells[index.column()] = text;
    updateEdited(row);
    // The protocol decides whether the RTU ID cell is shown masked.
    const int first = index.column() == ProtocolColumn ? RtuIdColumn : index.column();
    emit dataChanged(this->index(row, first), this->index(row, index.column()));
    // The edit may have changed the row's state, and its colour and tooltip apply to the whole
    // row, not just the edited cell.
    emit dataChanged(this->index(row, 0), this->index(row, ColumnCount - 1),
                     {Qt::BackgroundRole, Qt::ToolTipRole});
    return true;
}

Qt::ItemFlags StationListModel::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    return Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemIsEditable;
}

QStringList StationListModel::headerTexts() const
{
    // Going through headerData makes the last two texts follow the current variant, so they differ
    // between a table last filled by reset and one emptied by clear.
    QStringList texts;
    for (int column = 0; column < ColumnCount; ++column)
        texts.append(headerData(column, Qt::Horizontal).toString());
    return texts;
}

QVariant StationListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole)
        return {};
    if (orientation == Qt::Vertical)
        return section + 1;
    const bool reset = m_headerVariant == HeaderVariant::Reset;
    // The last two columns must be answered before the lookup below, because listHeaders holds
    // nullptr for them.
    if (section == warningColumn)
        return tr(reset ? resetWarning : clearWarning);
    if (section == alarmColumn)
        return tr(reset ? resetAlarm : clearAlarm);
    if (section < 0 || section >= ColumnCount)
        return {};
    return tr(listHeaders.at(std::size_t(section)));
}

void StationListModel::setRowCells(int row, const QStringList &cells)
{
    if (row < 0 || row >= m_rows.size())
        return;
    // Starts from the row's present texts, so three given texts replace columns 0 to 2 and leave
    // the rest; texts past column 37 are ignored.
    QStringList merged = rowCells(row);
    for (int column = 0; column < cells.size() && column < ColumnCount; ++column)
        merged[column] = fieldcheck::keptText(StationRecord::columnRule(column), cells.at(column),
                                              merged.at(column));
    m_rows[row] = merged;
    updateEdited(row);
    emit dataChanged(index(row, 0), index(row, ColumnCount - 1));
}

bool StationListModel::rowToRecord(int row, StationRecord &record) const
{
    if (row < 0 || row >= m_rows.size())
        return false;
    record = recordOf(rowCells(row));
    return true;
}

void StationListModel::writeRecordToRow(int row, const StationRecord &record)
{
    // setRowCells ends in updateEdited, so a record whose texts equal the server's leaves the row
    // without an edit.
    setRowCells(row, cellsOf(record));
}

// What the row would hold without edits. Where the server has no station this is the blank row, so
// typing there makes an edit and restoring the blank texts takes it back.
QStringList StationListModel::baselineCells(int row) const
{
    const auto stored = m_server.constFind(row + 1);
    return stored == m_server.cend() ? blankCells() : cellsOf(*stored);
}

// Keeps m_unsentCount equal to the number of rows with EditedFlag; a change of that bit made
// elsewhere would put the count out of step. The signal goes out only when the first edited row
// appears or the last one goes: a count going from 2 to 3 is silent, from 1 to 0 emits false.
void StationListModel::setFlags(int row, quint8 flags)
{
    const bool was = m_flags.at(row) & EditedFlag;
    const bool is = flags & EditedFlag;
    m_flags[row] = flags;
    if (was == is)
        return;
    m_unsentCount += is ? 1 : -1;
    if (m_unsentCount == (is ? 1 : 0))
        emit unsentEditsChanged(is);
}

void StationListModel::updateEdited(int row)
{
    // Measured against the server's texts, not the cell's previous one: typing the server's value
    // again clears all flags and the row is Stored.
    if (rowCells(row) == baselineCells(row)) {
        setFlags(row, 0);
        return;
    }
    // Typing again after an enrolment makes the row the user's once more.
    setFlags(row, quint8((m_flags.at(row) & ChangedOnServerFlag) | EditedFlag));
}

bool StationListModel::refreshRow(int row, const StationRecord *record)
{
    if (row < 0 || row >= m_rows.size())
        return false;
    // Must be read before m_server changes: it is the version the user's edits were based on, and
    // both the keep test and the merge need it to tell his changes from the server's.
    const QStringList before = baselineCells(row);
    if (record)
        m_server.insert(row + 1, *record);
    else
        m_server.remove(row + 1);
    const quint8 flags = m_flags.at(row);
    // The row passes through a record so that both sides have the form cellsOf gives. When they
    // match, the code falls through: keep is false for a sent row, so the server's cells replace
    // it and its flags are cleared. A sent row whose station was removed also falls through and
    // becomes blank.
    if ((flags & SentFlag) && record &&
        !sameValues(cellsOf(recordOf(rowCells(row))), cellsOf(*record))) {
        // The server's station came back without what was enrolled: the edit stays, marked,
        // so that it is neither lost nor taken for done.
        setFlags(row, quint8(EditedFlag | NotStoredFlag));
        emit dataChanged(index(row, 0), index(row, ColumnCount - 1));
        return false;
    }
    // A row marked NotStored, or set back by forgetSent, no longer has SentFlag, so a later report
    // is merged into it instead of replacing it.
    const bool keep = (flags & EditedFlag) && !(flags & SentFlag) && rowCells(row) != before;
    if (keep && record) {
        // The user's edits go on top of the server's new station: a column he did not change
        // takes the server's value, so that enrolling the row sends nothing stale.
        const QStringList fresh = baselineCells(row);
        // If the server had CITY "A" and STREET "B", the user typed CITY "C" and the server now
        // reports STREET "D", the row becomes "C" and "D" and remains an edit.
        const QStringList merged = serverchanges::merged(
            rowCells(row), before, fresh, [](int column, const QString &a, const QString &b) {
                return fieldcheck::sameValue(StationRecord::columnRule(column), a, b);
            });
        m_rows[row] = merged;
        // A merge that equals the server's row leaves nothing to enrol, so the row stops counting
        // as unsent.
        setFlags(row, merged == fresh ? quint8(0) : quint8(EditedFlag | ChangedOnServerFlag));
    } else if (keep) {
        // Removed on the server: the whole row stays the user's, to be added again or dropped.
        setFlags(row, quint8(EditedFlag | ChangedOnServerFlag));
    } else {
        // A removed station leaves an empty list, not blank texts, so the row costs no cells
        // again.
        m_rows[row] = record ? cellsOf(*record) : QStringList();
        setFlags(row, 0);
    }
    emit dataChanged(index(row, 0), index(row, ColumnCount - 1));
    return !keep;
}

QString StationListModel::serverDifferences(int row) const
{
    if (rowState(row) != RowState::ChangedOnServer && rowState(row) != RowState::NotStored)
        return {};
    const QStringList cells = rowCells(row);
    const QStringList server = baselineCells(row);
    QStringList lines;
    for (int column = 0; column < ColumnCount; ++column) {
        if (cells.at(column) == server.at(column))
            continue;
        // A secret column is masked whole on both sides, so two different passwords look alike and
        // only the listed column tells of the change. An empty text stays empty, which shows that
        // a password was set or removed.
        const bool secret = isSecret(row, column);
        const auto shown = [secret](const QString &text) {
            return secret && !text.isEmpty() ? mask() : text;
        };
        lines << serverchanges::difference(headerData(column, Qt::Horizontal).toString(),
                                           shown(cells.at(column)), shown(server.at(column)));
    }
    return lines.join(QLatin1String("; "));
}

StationListModel::RowState StationListModel::rowState(int row) const
{
    // Flags combine, so the order of the tests is the priority: Edited with ChangedOnServer (1 + 4
    // = 5) reads as ChangedOnServer. A row outside the table gives 0 and reads as Stored.
    const quint8 flags = m_flags.value(row);
    if (!(flags & EditedFlag))
        return RowState::Stored;
    if (flags & NotStoredFlag)
        return RowState::NotStored;
    if (flags & ChangedOnServerFlag)
        return RowState::ChangedOnServer;
    return flags & SentFlag ? RowState::Sent : RowState::Edited;
}

QVector<int> StationListModel::unsentRows() const
{
    QVector<int> rows;
    for (int row = 0; row < m_flags.size(); ++row) {
        if (m_flags.at(row) & EditedFlag)
            rows.append(row);
    }
    return rows;
}

void StationListModel::forgetSent()
{
    for (int row = 0; row < m_flags.size(); ++row) {
        if (!(m_flags.at(row) & SentFlag))
            continue;
        // Takes a sent row from 3 (Edited and Sent) to 1. EditedFlag stays, so the unsent count
        // does not move.
        setFlags(row, quint8(m_flags.at(row) & ~SentFlag));
        emit dataChanged(index(row, 0), index(row, ColumnCount - 1),
                         {Qt::BackgroundRole, Qt::ToolTipRole});
    }
}

void StationListModel::markSent(const QVector<int> &rows)
{
    for (const int row : rows) {
        if (row < 0 || row >= m_flags.size() || !(m_flags.at(row) & EditedFlag))
            continue;
        // Can bypass setFlags because EditedFlag is set before and after, so the count holds.
        // ChangedOnServerFlag and NotStoredFlag are dropped, as rowState would otherwise report
        // them ahead of Sent.
        m_flags[row] = EditedFlag | SentFlag;
        emit dataChanged(index(row, 0), index(row, ColumnCount - 1),
                         {Qt::BackgroundRole, Qt::ToolTipRole});
    }
}
