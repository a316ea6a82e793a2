// Copyright (c) Vistrel developers
#include "users/userlistfile.h"

#include "users/usertablemodel.h"

#include "records/csvline.h"

#include <QHash>

namespace konfex {

namespace {
using FileLayout = UserTableLayout;

// Converts the user table to and from a CSV file in two steps each way: tableLines takes the rows
// as lists of fields and encode makes bytes of them, while decode splits bytes into fields and
// load puts them into the table. Both ways rely on one layout: the id comes first, the fixed
// columns keep their table position, and groups and actions follow. On loading, groups are matched
// by header title, but actions only by their order after the first one. Lines that cannot be used
// are reported by number and the rest still load.
constexpr int fileHeaderMinimum = FileLayout::FixedColumnCount;
// Lines this short are stray line ends, never users.
constexpr int shortestUserLine = 3;

QString fileCheckText(bool checked)
{
    return checked ? UserListFile::tr("Yes") : UserListFile::tr("No");
}

/// A record of the empty row's values, as a row of that id reads back.
UserRecord emptyRowRecord(int id, const FileLayout &layout)
{
    // Has to equal what readRow gives for an untouched row, down to a level of 0 for each action;
    // otherwise tableLines would write a line for every empty row.
    UserRecord record;
    record.setStationRange(0, 0);
    record.setId(id);
    for (const FileLayout::Action &action : layout.actions())
        record.setPrivilege(action.id, 0);
    return record;
}
} // namespace

QByteArray UserListFile::encode(const QVector<QStringList> &lines)
{
    QByteArray bytes;
    for (const QStringList &fields : lines) {
        // The line breaks are flattened below, so the writer refuses no field.
        records::CsvLineWriter writer("user line");
        for (const QString &field : fields) {
            // One line per user: a line break inside a cell would split it when read back.
            QString flat = field;
            // The pair goes first: replaced one by one, a CR LF would leave two spaces instead of
            // one.
            flat.replace(QLatin1String("\r\n"), QLatin1String(" "));
            flat.replace(QLatin1Char('\n'), QLatin1Char(' '));
            flat.replace(QLatin1Char('\r'), QLatin1Char(' '));
            writer.add(flat, "cell");
        }
        const std::string line = writer.line();
        // The writer ends the line in LF; the file's lines end in CR LF.
        bytes.append(line.data(), int(line.size()) - 1);
        bytes += "\r\n";
    }
    return bytes;
}

QVector<QStringList> UserListFile::decode(const QByteArray &bytes)
{
    // The text is split into lines before any quotes are looked at, so a quoted field cannot span
    // lines; encode flattens line breaks inside cells for that reason. Text that ends in a line
    // break yields one more, empty line, which load passes over as too short.
    const int zero = bytes.indexOf('\0');
    QString text = QString::fromLatin1(zero < 0 ? bytes : bytes.left(zero));
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    QVector<QStringList> lines;
    const QStringList textLines = text.split(QLatin1Char('\n'));
    lines.reserve(textLines.size());
    for (const QString &line : textLines) {
        QStringList fields = records::splitCsvLine(line);
        for (QString &field : fields)
            field = records::csvFieldText(field);
        lines.append(fields);
    }
    return lines;
}

QVector<QStringList> UserListFile::tableLines(const UserTableModel &model)
{
    const FileLayout &layout = model.layout();
    QVector<QStringList> lines;
    lines.append(QStringList{tr("USER REFERENCE")} + layout.headerTexts());
    const int columns = layout.columnCount();
    for (int row = 0; row < model.rowCount(); ++row) {
        const int id = model.idOfRow(row);
        UserRecord record;
        if (id < 0 || !model.readRow(row, record) || record == emptyRowRecord(id, layout))
            continue;
        // The id stands in for column 0, which keeps the later fields at the index of their table
        // column; load depends on that for the fixed columns.
        QStringList fields{QString::number(id)};
        fields.reserve(columns);
        for (int column = FileLayout::NameColumn; column < columns; ++column) {
            if (layout.kind(column) == FileLayout::Kind::Check)
                fields.append(fileCheckText(model.isChecked(row, column)));
            else
                fields.append(model.cell(row, column));
        }
        lines.append(fields);
    }
    return lines;
}

UserListFile::LoadResult UserListFile::load(UserTableModel &model,
                                            const QVector<QStringList> &lines, int tableRows,
                                            const QMap<quint16, UserRecord> &users)
{
    LoadResult result;
    // A copy, because the model is reset with this layout on the next line and the rest of the
    // load still reads it.
    const FileLayout layout = model.layout();
    // The reset comes before the header is checked. A file refused for its header therefore leaves
    // an empty table, and since the marking at the end is not reached, no user is offered for
    // removal.
    model.reset(layout, tableRows);
    if (lines.isEmpty())
        return result;
    const QStringList &header = lines.first();
    if (header.size() < fileHeaderMinimum) {
        result.errorLines.append(0);
        return result;
    }

    // Groups are found by name, wherever the file has them; the actions follow the first one.
    QHash<QString, int> groupColumns;
    // Of groups sharing a name the first gets the file's column; groups without a name are not
    // matched at all.
    for (int i = 0; i < layout.groups().size(); ++i) {
        const QString &name = layout.groups().at(i).name;
        if (!name.isEmpty() && !groupColumns.contains(name))
            groupColumns.insert(name, layout.firstGroupColumn() + i);
    }
    QString firstAction = fallbackFirstAction();
    if (!layout.actions().isEmpty() && !layout.actions().first().name.isEmpty())
        firstAction = layout.actions().first().name;
    QHash<int, int> groupFields; // file field -> table column
    int firstActionField = -1;
    for (int field = fileHeaderMinimum; field < header.size(); ++field) {
        // Tested before the groups, so a title that names both a group and the first action starts
        // the actions. Titles that match neither are ignored.
        if (header.at(field) == firstAction) {
            firstActionField = field;
            break;
        }
        const auto group = groupColumns.constFind(header.at(field));
        if (group != groupColumns.cend())
            groupFields.insert(field, group.value());
    }
    if (firstActionField < 0)
        return result;

    // Only the header is taken off: 250 further lines with a tableRows of 200 grow the table to
    // 250. It must happen before the loop, which checks ids against the row count.
    if (lines.size() - 1 > tableRows)
        model.growTo(lines.size() - 1);
    for (int number = 1; number < lines.size(); ++number) {
        const QStringList &fields = lines.at(number);
        if (fields.join(QLatin1Char(',')).size() < shortestUserLine)
            continue;
        // Every line has the header's fields: a line that differs is cut or shifted.
        if (fields.size() != header.size()) {
            result.errorLines.append(number);
            continue;
        }
        bool isNumber = false;
        // The id picks the row, not the line's place in the file, so lines may come in any order.
        // A second line with the same id fills the same row again. With 250 rows, an id of 0, 251
        // or "x" is an error line.
        const int id = fields.first().trimmed().toInt(&isNumber);
        const int row = isNumber && id > 0 && id <= model.rowCount() ? model.rowOfId(id) : -1;
        if (row < 0) {
            result.errorLines.append(number);
            continue;
        }
        if (!users.contains(quint16(id)))
            result.newUsers.append(fields.at(FileLayout::NameColumn));

        // Starting from the empty row's cells gives columns the file does not have, such as a
        // group missing from its header, their empty value.
        QVector<QString> cells = layout.emptyCells();
        for (int column = FileLayout::NameColumn; column < FileLayout::FixedColumnCount; ++column) {
            const QString &field = fields.at(column);
            if (layout.kind(column) == FileLayout::Kind::Check)
                cells[column] = FileLayout::checkCellOf(field);
            else
                cells[column] = field;
        }
        if (cells.at(FileLayout::NameColumn).isEmpty())
            cells[FileLayout::NameColumn] = FileLayout::emptySortKey();
        for (auto it = groupFields.cbegin(); it != groupFields.cend(); ++it)
            cells[it.value()] = FileLayout::checkCellOf(fields.at(it.key()));
        // Both ends are checked because the file may have more or fewer action columns than the
        // table: extra fields are dropped, and cells without a field stay empty.
        int column = layout.firstActionColumn();
        for (int field = firstActionField; field < fields.size() && column < cells.size(); ++field)
            cells[column++] = fields.at(field);
        model.setRowCells(row, cells,
                          cells.at(FileLayout::FollowColumn) == FileLayout::checkedText());
    }
    // The server's users that the file leaves out are offered for removal.
    for (auto it = users.cbegin(); it != users.cend(); ++it) {
        // Can only run once the lines are in: straight after the reset every row is empty, and
        // each server user with a row would be marked.
        const int row = model.rowOfId(it.key());
        if (row >= 0 && model.isEmptyRow(row))
            model.markEdited(row);
    }
    return result;
}

} // namespace konfex
