// Copyright (c) Vistrel developers
#include "stations/stationtagtablemodel.h"

#include "data/labelconstants.h"

#include <QCoreApplication>
#include <QIcon>

namespace {
using Kind = StationTagTableModel::Kind;
namespace labels = konfexlabels;

/// A cell's text; null for the last column, which has none.
using CellText = QString (*)(const TagRecord &);

// One column of a table: where its heading stands and how its text is read from a record. The
// tables hold addresses instead of copies, so they don't depend on the label constants being
// initialised first, and headerData() can recognise a heading by its address.
struct TableColumn
{
    // Must not be null, since headerData() dereferences it; a column without a heading points at
    // noHeader.
    const QString *header;
    CellText text;
};

// The priority columns "1" to "4" flag the exact texts "8", "4", "2" and "1".
template<int Bit>
QString priorityFlag(const TagRecord &record)
{
    // The whole text is compared, not its bits: "8" gives "1" in the first priority column and "0"
    // in the other three, while "12" gives "0" in all four.
    return record.alarmPriority() == QString::number(Bit) ? QStringLiteral("1")
                                                          : QStringLiteral("0");
}

// A lambda without captures converts to the plain function pointer that CellText is.
#define KONFEX_CELL(getter) [](const TagRecord &r) { return r.getter(); }

const QString noHeader;
const QString recordHeader = QStringLiteral("Record#");

// The tables are built on the first call and live until the program ends, so the returned
// reference stays valid and callers need no copy.
const QVector<TableColumn> &columnsOf(Kind kind)
{
    static const QVector<TableColumn> telegrams = {
        {&labels::columnAddress, KONFEX_CELL(telegramStart)},
        {&labels::columnLength, KONFEX_CELL(telegramLength)},
        {&labels::columnWhen, KONFEX_CELL(telegramWhen)}};
    // The four leading columns of every table but the telegrams. It must stand before the tables
    // below, which copy it while they are initialised.
    static const QVector<TableColumn> identity = {
        {&labels::columnLocation, KONFEX_CELL(rtuName)},
        {&labels::columnItem, KONFEX_CELL(item)},
        {&labels::columnSubItem, KONFEX_CELL(subItem)},
        {&labels::columnDescription, KONFEX_CELL(description)}};
    // Four identity columns and seven more make eleven, so the blank closing column has index 10.
    // tgW7 stands under the trend number here and in the reports, and under "Record#" in the
    // alarms and setpoints.
    static const QVector<TableColumn> trends = identity + QVector<TableColumn>{
        {&labels::columnRtuMin, KONFEX_CELL(rtuMin)},
        {&labels::columnRtuMax, KONFEX_CELL(rtuMax)},
        {&labels::columnHmiMin, KONFEX_CELL(hmiMin)},
        {&labels::columnHmiMax, KONFEX_CELL(hmiMax)},
        {&labels::columnUnits, KONFEX_CELL(unit)},
        {&labels::columnTrendNumber, KONFEX_CELL(tgW7)},
        {&noHeader, nullptr}};
    static const QVector<TableColumn> alarms = identity + QVector<TableColumn>{
        {&labels::alarmEvL, KONFEX_CELL(localEvent)},
        {&labels::alarmEvC, KONFEX_CELL(centralEvent)},
        {&labels::alarmAlL, KONFEX_CELL(localAlarm)},
        {&labels::alarmAlC, KONFEX_CELL(centralAlarm)},
        {&labels::alarmColumn1, priorityFlag<8>},
        {&labels::alarmColumn2, priorityFlag<4>},
        {&labels::alarmColumn3, priorityFlag<2>},
        {&labels::alarmColumn4, priorityFlag<1>},
        {&labels::alarmCode, KONFEX_CELL(alarmCode)},
        {&recordHeader, KONFEX_CELL(tgW7)},
        {&noHeader, nullptr}};
    static const QVector<TableColumn> reports = identity + QVector<TableColumn>{
        {&labels::reportPosition, KONFEX_CELL(reportNr)},
        {&labels::reportOffset, KONFEX_CELL(hoursDaySegment)},
        {&labels::reportDay, KONFEX_CELL(dayReport)},
        {&labels::reportWeek, KONFEX_CELL(weekReport)},
        {&labels::reportMonth, KONFEX_CELL(monthReport)},
        {&labels::reportYear, KONFEX_CELL(yearReport)},
        {&labels::reportCalc, KONFEX_CELL(sumDivide)},
        {&labels::columnTrendNumber, KONFEX_CELL(tgW7)},
        {&labels::columnUnits, KONFEX_CELL(unit)},
        {&noHeader, nullptr}};
    static const QVector<TableColumn> setpoints = identity + QVector<TableColumn>{
        {&labels::columnAddress, KONFEX_CELL(rtuAddress)},
        {&labels::columnValue, KONFEX_CELL(hmiValue)},
        {&labels::columnUnits, KONFEX_CELL(unit)},
        {&labels::columnRtuMin, KONFEX_CELL(rtuMin)},
        {&labels::columnRtuMax, KONFEX_CELL(rtuMax)},
        {&labels::columnHmiMin, KONFEX_CELL(hmiMin)},
        {&labels::columnHmiMax, KONFEX_CELL(hmiMax)},
        {&labels::columnDecimals, KONFEX_CELL(decimals)},
        {&labels::columnDataType, KONFEX_CELL(dataType)},
        {&recordHeader, KONFEX_CELL(tgW7)},
        {&noHeader, nullptr}};
    switch (kind) {
    case Kind::Telegrams:
        return telegrams;
    case Kind::Trends:
        return trends;
    case Kind::Alarms:
        return alarms;
    case Kind::Reports:
        return reports;
    case Kind::Setpoints:
        // Setpoints leave the switch for the last return, which gives every path a valid
        // reference.
        break;
    }
    return setpoints;
}
#undef KONFEX_CELL
} // namespace

StationTagTableModel::StationTagTableModel(Kind kind, QObject *parent)
    : QAbstractTableModel(parent)
    , m_kind(kind)
{
}

// Each kind puts its own question to the record, so a tag that passes two tests appears in both
// tables.
bool StationTagTableModel::shows(Kind kind, const TagRecord &record)
{
    switch (kind) {
    case Kind::Telegrams:
        // Telegrams come in a list of their own and are not filtered.
        return true;
    case Kind::Trends:
        return record.hasDatadrumAddress();
    case Kind::Alarms:
        return record.isAlarm();
    case Kind::Reports:
        return record.isReport();
    case Kind::Setpoints:
        return record.isSetpoint();
    }
    return false;
}

int StationTagTableModel::rowCount(const QModelIndex &parent) const
{
    // A table's cells have no children. Qt asks for the count below a valid parent too, and
    // anything but 0 would make the model look like a tree.
    return parent.isValid() ? 0 : m_rows.size();
}

int StationTagTableModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : columnsOf(m_kind).size();
}

QVariant StationTagTableModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_rows.size())
        return {};
    const TableColumn &column = columnsOf(m_kind).at(index.column());
    // The blank closing column answers no role at all, not even alignment.
    if (!column.text)
        return {};
    switch (role) {
    case Qt::DisplayRole:
        // The view's row leads through m_rows to the record. If only the first and third of three
        // records pass the test, m_rows is {0, 2} and row 1 shows the third record.
        return column.text(m_records.at(m_rows.at(index.row())));
    case Qt::TextAlignmentRole:
        return int(Qt::AlignLeft | Qt::AlignVCenter);
    case Qt::DecorationRole:
        if (index.column() == 0) {
            // One icon for every row: views ask for it on every paint and size hint.
            static const QIcon icon(konfexlabels::reportItemIcon);
            return icon;
        }
        return {};
    }
    return {};
}

QVariant StationTagTableModel::headerData(int section, Qt::Orientation orientation,
                                          int role) const
{
    if (role != Qt::DisplayRole || orientation != Qt::Horizontal)
        return {};
    const QVector<TableColumn> &columns = columnsOf(m_kind);
    if (section < 0 || section >= columns.size())
        return {};
    const QString &header = *columns.at(section).header;
    // This heading is known by its address, not its text. It is translated at each call, in the
    // context of the tabs' base class; the other headings are returned as they are.
    if (&header == &recordHeader)
        return QCoreApplication::translate("StationBaseConfigTab", "Record#");
    return header;
}

void StationTagTableModel::fill(const QList<TagRecord> &records)
{
    // The reset makes views drop their old indexes. Both lists must change between its begin and
    // end, as the numbers in m_rows are valid only for the m_records they were made from.
    beginResetModel();
    m_records = records;
    m_rows.clear();
    for (int i = 0; i < m_records.size(); ++i) {
        if (shows(m_kind, m_records.at(i)))
            m_rows.append(i);
    }
    endResetModel();
}

void StationTagTableModel::clearRows()
{
    // The rows go but the columns and headings stay, because they depend on the kind alone.
    beginResetModel();
    m_records.clear();
    m_rows.clear();
    endResetModel();
}
