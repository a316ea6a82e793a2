// Copyright (c) Vistrel developers
#include "lists/tagtablemodel.h"

#include "records/csvline.h"

#include <QBrush>
#include <QCoreApplication>
#include <QColor>

#include <limits>

namespace {
// A tag line has 56 to 61 fields, the last of them the closing field.
constexpr int fewestTagFields = 56;
// The closing field is never stored, so a line of 61 fields fills columns 0 to 59. loadCsv looks
// up the rule of each of these columns without a range check, so the table must have at least 60
// columns.
constexpr int mostTagFields = 61;
// Shorter lines are no records, whatever they hold.
constexpr int shortestTagLine = 3;
const QColor cutCellColour(255, 236, 179);

// resetBlank copies this one record into each row. loadCsv treats a leading "0" alike: a line of
// the wrong length that starts with it is passed over without an error.
TagRecord blankTag()
{
    TagRecord record;
    record.setRecordNr(QStringLiteral("0"));
    return record;
}
} // namespace

TagTableModel::TagTableModel(QObject *parent)
    : QAbstractTableModel(parent)
{
}

int TagTableModel::rowCount(const QModelIndex &parent) const
{
    // A table has no child rows; Qt asks with a valid parent too and expects 0 then.
    return parent.isValid() ? 0 : m_rows.size();
}

int TagTableModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : TagRecord::csvColumnCount;
}

QVariant TagTableModel::data(const QModelIndex &index, int role) const
{
    // An index kept from before a reset to fewer rows can name a row that is gone, and at() must
    // not be reached with it.
    if (!index.isValid() || index.row() >= m_rows.size())
        return {};
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        return m_rows.at(index.row()).field(TagRecord::csvField(index.column()));
    case Qt::BackgroundRole:
        if (m_cut.contains(cellKey(index.row(), index.column())))
            return QBrush(cutCellColour);
        return {};
    case Qt::ToolTipRole:
        if (m_cut.contains(cellKey(index.row(), index.column())))
            return QCoreApplication::translate("TagEditor", "Cut to its first %1 characters")
                .arg(textLimit);
        return {};
    case cutRole:
        return m_cut.contains(cellKey(index.row(), index.column())) ? QVariant(true) : QVariant();
    }
    return {};
}

bool TagTableModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (!index.isValid() || index.row() >= m_rows.size() || role != Qt::EditRole)
        return false;
    // A typed number is kept as its check reads it, without the blanks around it; an editor
    // left without typing gives the cell's own text back, which is no edit.
    const TagRecord::Field field = TagRecord::csvField(index.column());
    const QString current = m_rows.at(index.row()).field(field);
    const QString text =
        fieldcheck::keptText(rules().at(index.column()), value.toString(), current);
    // An unchanged text counts as accepted, but neither signal goes out and a cut mark stays.
    // Merely opening and closing an editor therefore does not turn the table into an edited one.
    if (text == current)
        return true;
    m_rows[index.row()].setField(field, text);
    // The typed text replaces the cut one. The mark has to go before dataChanged, since views read
    // the background again on that signal.
    m_cut.remove(cellKey(index.row(), index.column()));
    emit dataChanged(index, index, {Qt::DisplayRole, Qt::EditRole, Qt::BackgroundRole});
    emit edited();
    return true;
}

// Unlike setData, this neither applies the column's rule nor compares with the current text: the
// same text once more still drops the mark and emits dataChanged. A row or column outside the
// table is ignored.
void TagTableModel::setServerText(int row, int column, const QString &text)
{
    if (row < 0 || row >= m_rows.size() || column < 0 || column >= TagRecord::csvColumnCount)
        return;
    m_rows[row].setField(TagRecord::csvField(column), text);
    m_cut.remove(cellKey(row, column));
    const QModelIndex cell = index(row, column);
    emit dataChanged(cell, cell, {Qt::DisplayRole, Qt::EditRole, Qt::BackgroundRole});
}

QVariant TagTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole)
        return {};
    // The number comes from the row's place, not from its RECORDNR cell: a blank row 4 shows 5
    // while its cell holds "0".
    if (orientation == Qt::Vertical)
        return section + 1;
    // caption() indexes the captions unchecked, so the section is tested here.
    return section >= 0 && section < TagRecord::csvColumnCount ? caption(section) : QVariant();
}

Qt::ItemFlags TagTableModel::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable;
}

QString TagTableModel::caption(int column)
{
    return QCoreApplication::translate("TagEditor",
                                       TagRecord::csvCaptions()[size_t(column)]);
}

const QVector<fieldcheck::Rule> &TagTableModel::rules()
{
    using fieldcheck::Rule;
    using Field = TagRecord::Field;
    // Built once, on the first call. The translated captions are stored in the rules at that
    // moment, so a translator has to be installed before; headerData, by contrast, translates at
    // each call.
    static const QVector<Rule> table = [] {
        constexpr double widestRange = 1e300;
        constexpr qint64 highestPriority = 99;
        constexpr qint64 highestDecimals = 15;
        constexpr qint64 highestRecordNumber = 99999;
        // A flag is set when it reads above 0, as the record reads it; the server keeps more
        // than 0 and 1 in some (a SETPOINT of 2).
        constexpr qint64 highestFlag = std::numeric_limits<int>::max();
        // The line has no escape: a double quote ends a field anywhere, "," one that is neither
        // quoted nor a number whose decimal comma becomes a point. HMI MIN and MAX may hold a
        // text ('...) for string tags.
        const QString quoted = fieldcheck::separators() + QLatin1Char('"');
        // The characters refused in fields written without quotes: there a comma would end the
        // field, while inside quotes it is plain text.
        const QString plain = quoted + QLatin1Char(',');
        QVector<Rule> rules;
        for (int column = 0; column < TagRecord::csvColumnCount; ++column) {
            const QString name = caption(column);
            // Chosen by field and not by column number, so the rules follow whatever order
            // csvField gives. Each branch must append exactly one rule: callers use
            // rules().at(column), and a missing or doubled entry would give all later columns the
            // wrong rule.
            switch (TagRecord::csvField(column)) {
            case Field::RecordNr:
                rules << Rule::whole(name, 0, highestRecordNumber, false);
                break;
            case Field::Description:
                // A row keeps the first textLimit characters when it is read into a record.
                rules << Rule::text(name, textLimit, false, quoted);
                break;
            case Field::RtuName:
            case Field::Extra1:
            case Field::Extra2:
            case Field::Unit:
                rules << Rule::text(name, -1, false, quoted);
                break;
            case Field::Item:
            case Field::SubItem:
                rules << Rule::text(name, -1, false, plain);
                break;
            case Field::AlarmPriority:
                rules << Rule::whole(name, 0, highestPriority, false);
                break;
            case Field::Decimals:
                rules << Rule::whole(name, 0, highestDecimals, false);
                break;
            case Field::RtuMin:
            case Field::RtuMax:
            case Field::WvkMin:
            case Field::WvkMax: {
                // Written with a point, whichever sign was typed.
                rules << Rule::decimal(name, -widestRange, widestRange, false);
                break;
            }
            case Field::HmiMin:
            case Field::HmiMax:
                rules << Rule::text(name, -1, false, quoted);
                break;
            case Field::RawRtuValue:
            case Field::HmiValue:
            case Field::HgrValue:
                rules << Rule::text(name, -1, false, quoted);
                break;
            case Field::LocalAlarm:
            case Field::CentralAlarm:
            case Field::AlarmPolarity:
            case Field::AlarmPrintRtuA:
            case Field::AlarmPrintRtuB:
            case Field::AlarmPrintRtuC:
            case Field::Setpoint:
            case Field::DayReport:
            case Field::WeekReport:
            case Field::MonthReport:
            case Field::YearReport:
            case Field::VisibleInReport:
            case Field::LocalEvent:
            case Field::CentralEvent:
                rules << Rule::whole(name, 0, highestFlag, false); // empty is off
                break;
            // A field without a case of its own lands here and gets the stricter character set,
            // the one that also refuses commas.
            default:
                rules << Rule::text(name, -1, false, plain);
                break;
            }
        }
        return rules;
    }();
    return table;
}

// Searches the columns for the field, the reverse of csvField, and hands out the same rule object
// the table's cells are checked by.
const fieldcheck::Rule &TagTableModel::rule(TagRecord::Field field)
{
    for (int column = 0; column < TagRecord::csvColumnCount; ++column) {
        if (TagRecord::csvField(column) == field)
            return rules().at(column);
    }
    // For a field that has no CSV column. It is static because the caller receives a reference
    // that must outlive this call.
    static const fieldcheck::Rule anyText = fieldcheck::Rule::text(QString(), -1);
    return anyText;
}

void TagTableModel::resetBlank(int rows)
{
    beginResetModel();
    // A negative count gives an empty table.
    m_rows = QVector<TagRecord>(qMax(0, rows), blankTag());
    m_cut.clear();
    endResetModel();
}

void TagTableModel::reset(QVector<TagRecord> rows)
{
    beginResetModel();
    m_rows = std::move(rows);
    // Marks are keyed by row and column, not tied to a record; left in place they would colour
    // cells of the new rows.
    m_cut.clear();
    endResetModel();
}

void TagTableModel::setTag(int row, const TagRecord &record)
{
    if (row < 0 || row >= m_rows.size())
        return;
    m_rows[row].assign(record);
    // The set is not grouped by row, so the row's marks are removed key by key.
    for (int column = 0; column < TagRecord::csvColumnCount; ++column)
        m_cut.remove(cellKey(row, column));
    // One signal covers the whole row. It names no roles, which in Qt means that all of them may
    // have changed, so background and tooltip are read again too. `edited` is not emitted.
    emit dataChanged(index(row, 0), index(row, TagRecord::csvColumnCount - 1));
}

QStringList TagTableModel::cutColumns(int row) const
{
    QStringList captions;
    if (m_cut.isEmpty())
        return captions;
    for (int column = 0; column < TagRecord::csvColumnCount; ++column) {
        // These are the plain CSV captions; they do not pass through caption() and so are not
        // translated as the headers are.
        if (m_cut.contains(cellKey(row, column)))
            captions << QLatin1String(TagRecord::csvCaptions()[size_t(column)]);
    }
    return captions;
}

// Fills existing rows and never adds one, so the table must be sized by resetBlank or reset first.
// A line of 58 fields with record number 12 writes columns 0 to 56 of row 11; later columns and
// unnamed rows keep their text. If a number occurs twice, the later line overwrites the columns it
// has.
QList<int> TagTableModel::loadCsv(const QByteArray &bytes, const QString &stationName)
{
    QList<int> errorLines;
    // Returns before the reset begins, so an empty file leaves rows, marks and selection alone.
    if (bytes.isEmpty())
        return errorLines;
    // One reset stands for the thousands of cell changes a file can bring. Everything after this
    // line must reach endResetModel, so the loop skips bad lines with continue and never returns.
    beginResetModel();
    // Latin-1 turns each byte into one character, so decoding cannot fail and lengths equal the
    // byte counts.
    const QStringList lines = QString::fromLatin1(bytes).split(QLatin1Char('\n'));
    for (int i = 0; i < lines.size(); ++i) {
        QString line = lines.at(i);
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        if (line.size() < shortestTagLine)
            continue;
        const QStringList fields = records::splitCsvLine(line);
        if (fields.size() < fewestTagFields || fields.size() > mostTagFields) {
            const QString first = fields.value(0);
            // Lines starting with ";" or holding "0" first are passed over silently. Others are
            // reported counting from 1, skipped lines included: the third line, i = 2, is reported
            // as 3.
            if (!first.startsWith(QLatin1Char(';')) && first != QLatin1String("0"))
                errorLines << i + 1;
            continue;
        }
        const int number = records::csvFieldText(fields.at(0)).toInt();
        // toInt gives 0 for a text that is no number, so a heading line with a fitting field count
        // is dropped here without an error, as are records beyond the table's last row.
        if (number <= 0 || number > m_rows.size())
            continue;
        const int row = number - 1;
        // The last field of a line is its closing field.
        for (int column = 0; column < fields.size() - 1; ++column) {
            QString text =
                fieldcheck::sentText(rules().at(column), records::csvFieldText(fields.at(column)));
            // Column 1 is the RTUNAME; blanks alone count as empty. This precedes the length test,
            // so a long station name is cut and marked like a text from the file.
            if (column == 1 && text.trimmed().isEmpty())
                text = stationName;
            const qint64 key = cellKey(row, column);
            // A text of exactly 50 characters stays whole and unmarked; one of 51 loses its last
            // character and is marked.
            if (text.size() > textLimit) {
                text.truncate(textLimit);
                m_cut.insert(key);
            } else {
                // An earlier load or line may have marked this cell, and its new text fits.
                m_cut.remove(key);
            }
            m_rows[row].setField(TagRecord::csvField(column), text);
        }
    }
    endResetModel();
    return errorLines;
}
