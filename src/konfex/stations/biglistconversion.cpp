// Copyright (c) Vistrel developers
#include "stations/biglistconversion.h"

#include "records/csvline.h"
#include "ui/prompter.h"
#include "core/filesave.h"
#include "ui/qmymessagebox.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

namespace biglistconversion {

namespace {

// Turns a saved WVK big list page into a station list CSV file next to it. The flow starts in run,
// which picks and reads the page, has convert build the text, and writes it only after the checks
// pass. The conversion walks the page line by line and fills one BigListStation from headings and
// table rows, until the table's end tag emits and resets it. The header's 28 columns must stay in
// step with the fields that BigListStation::line joins.
const QString bigListHeader = QStringLiteral(
    "RECORDNR,RTUNAME,RTU ID,WVK ID,PHONENUMBER,PLC TYPE,CONNECTION TYPE,BAUDRATE,DATABITS,"
    "STOPBITS,PARITY,HISTDATACOLLECT TIME 1,HISTDATACOLLECT TIME 2,HISTDATACOLLECT TIME 3,"
    "INTERVAL,OFFSET,MAX CONNECTION TIME,RTU CODE,IPADDRESS,USERNAME,PASSWORD,TEMPLATE,GROUP,"
    "REGION,LATITUDE,LONGITUDE,INITSTRING,CLOSING_0\r\n");
const QString defaultBaudrate = QStringLiteral("9600");

// Stands in for QObject::tr, which free functions lack; the context string must match the one used
// for the plural text in run.
QString tr(const char *text)
{
    return QCoreApplication::translate("biglistconversion", text);
}

/// The text between open and close after from; empty when either is missing.
QString between(const QString &line, const QString &open, const QString &close, int from,
                int *end = nullptr)
{
    const int start = line.indexOf(open, from);
    if (start < 0)
        return {};
    const int stop = line.indexOf(close, start + open.size());
    if (stop < 0)
        return {};
    if (end)
        *end = stop + close.size();
    return line.mid(start + open.size(), stop - start - open.size());
}

/// As the station line quotes its columns: a text holding ";" in quotes, and one holding a comma
/// or a quote as RFC 4180 does.
QString quotedColumn(const QString &text)
{
    return records::csvField(text, text.contains(QLatin1Char(';')));
}

// Reduces a template path to a file name with the .atf extension. For example "NL\pump_.dot" loses
// the part up to the first backslash, then the extension, giving "pump_"; the trailing underscore
// earns "NL", so the result is "pump_NL.atf". An empty value stays empty, which makes the station
// incomplete.
QString templateFileName(const QString &value)
{
    QString name = value.trimmed();
    const int backslash = name.indexOf(QLatin1Char('\\'));
    if (backslash > 0)
        name = name.mid(backslash + 1);
    const int dot = name.lastIndexOf(QLatin1Char('.'));
    if (dot > 0)
        name.truncate(dot);
    if (name.endsWith(QLatin1Char('_')))
        name += QLatin1String("NL");
    if (!name.isEmpty())
        name += QLatin1String(".atf");
    return name;
}

// Collects one station while its lines pass by; fields the page does not mention stay empty.
struct BigListStation
{
    QString number;
    QString name;
    QString phoneNumber;
    QString baudrate;
    QString templateName;
    QString group;
    QString region;

    // Group, region and baud rate may be missing; line replaces an empty baud rate with 9600.
    bool isComplete() const
    {
        return !number.isEmpty() && !phoneNumber.isEmpty() && !name.isEmpty() &&
               !templateName.isEmpty();
    }

    // Builds one CSV row in the header's column order. The number fills both RTU ID and WVK ID,
    // and the runs of commas hold the place of empty columns: the 10 after PARITY has five empty
    // fields before it and so lands in MAX CONNECTION TIME. Adding or dropping a comma shifts all
    // later columns.
    QString line(int counter) const
    {
        return QString::number(counter) + QLatin1Char(',') + quotedColumn(name) + QLatin1Char(',') +
               quotedColumn(number) + QLatin1Char(',') + quotedColumn(number) + QLatin1Char(',') +
               quotedColumn(phoneNumber) + QLatin1String(",LUMA,MODEM,") +
               quotedColumn(baudrate.isEmpty() ? defaultBaudrate : baudrate) +
               QLatin1String(",8,1,N,,,,,,10,,,,,") + quotedColumn(templateName) +
               QLatin1Char(',') + quotedColumn(group) + QLatin1Char(',') + quotedColumn(region) +
               QLatin1String(",,,,0\r\n");
    }

    // Splits the heading at its first space: "<h3>12 Pump North</h3>" gives number "12" and name
    // "Pump North". A heading without a space sets only the name and leaves the number as it was.
    void readHeading(const QString &line)
    {
        const int open = line.indexOf(QLatin1String("<h3>"));
        const int close = line.indexOf(QLatin1String("</h3>"), open);
        if (close < 0)
            return;
        const QString heading = line.mid(open + 4, close - open - 4);
        const int space = heading.indexOf(QLatin1Char(' '));
        if (space > 0) {
            number = heading.left(space);
            name = heading.mid(space + 1);
        } else {
            name = heading;
        }
    }

    // Reads a label cell and the value cell after it, both on the same line as the row's tags.
    // "<tr><td>Adres</td><td>T0123</td></tr>" sets the phone number to "0123", since a leading T
    // is dropped. Labels match in any case, and unknown ones are skipped.
    void readRow(const QString &line)
    {
        const int open = line.indexOf(QLatin1String("<tr>"));
        if (line.indexOf(QLatin1String("</tr>"), open) < 0)
            return;
        // Preset because between moves it only when it finds a cell; after a hit it points just
        // past the label's closing tag, where the search for the value begins.
        int labelEnd = open;
        const QString label =
            between(line, QStringLiteral("<td>"), QStringLiteral("</td>"), open, &labelEnd);
        const QString value =
            between(line, QStringLiteral("<td>"), QStringLiteral("</td>"), labelEnd);
        const auto is = [&label](const char *known) {
            return label.compare(QLatin1String(known), Qt::CaseInsensitive) == 0;
        };
        if (is("Template")) {
            templateName = templateFileName(value);
        } else if (is("Adres")) {
            phoneNumber = value.trimmed();
            if (phoneNumber.startsWith(QLatin1Char('T'), Qt::CaseInsensitive))
                phoneNumber.remove(0, 1);
        } else if (is("Rayon")) {
            region = value;
        } else if (is("Groep")) {
            group = value;
        } else if (is("Max. baudrate")) {
            // Keeps the text before the first space, so "1200 baud" becomes "1200".
            baudrate = value.trimmed().section(QLatin1Char(' '), 0, 0);
        }
    }
};

} // namespace

// Swaps the extension for .csv, as in "list.htm" to "list.csv", or appends it to a path without a
// dot.
QString outputPath(const QString &pagePath)
{
    const int dot = pagePath.lastIndexOf(QLatin1Char('.'));
    if (dot > 0)
        return pagePath.left(dot) + QLatin1String(".csv");
    return pagePath + QLatin1String(".csv");
}

// Returns the header plus one row per complete station. The tags are matched with case, and a line
// is used for one purpose only, the heading test coming first, then the row, then the table end. A
// station whose table is never closed is not written.
QString convert(const QString &page, int *stationCount)
{
    QString output = bigListHeader;
    int counter = 1;
    BigListStation station;
    for (QString line : page.split(QLatin1Char('\n'))) {
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        if (line.contains(QLatin1String("<h3>"))) {
            station.readHeading(line);
        } else if (line.contains(QLatin1String("<tr>"))) {
            station.readRow(line);
        } else if (line.contains(QLatin1String("</TABLE>"))) {
            // The counter advances only for rows written, so an incomplete station leaves no gap
            // in the numbering.
            if (station.isComplete())
                output += station.line(counter++);
            // Starting afresh keeps one station's values from leaking into the next, whether or
            // not it was written.
            station = BigListStation();
        }
    }
    // The counter holds the next free number: after two rows it is 3, hence 2 stations.
    if (stationCount)
        *stationCount = counter - 1;
    return output;
}

void run(QWidget *parent)
{
    const QString page = Prompter::instance().openFileName(
        parent, tr("Selecteer WVK Biglist"), QStringLiteral("/"), tr("WVK biglist (*.htm)"));
    if (page.isEmpty())
        return;
    const QString output = outputPath(page);
    QFile pageFile(page);
    if (!pageFile.open(QIODevice::ReadOnly)) {
        QMyMessageBox::critical(parent, tr("Konfex"),
                                tr("Cannot read the big list %1: %2")
                                    .arg(QDir::toNativeSeparators(page), pageFile.errorString()),
                                QMessageBox::Ok);
        return;
    }
    int stations = 0;
    const QString text = convert(QString::fromLatin1(pageFile.readAll()), &stations);
    // A page that is no big list would replace a station list with its bare header.
    if (stations == 0) {
        QMyMessageBox::critical(parent, tr("Konfex"),
                                tr("No stations found in %1: it is no WVK big list, or none of "
                                   "its stations is complete. Nothing was written.")
                                    .arg(QDir::toNativeSeparators(page)),
                                QMessageBox::Ok);
        return;
    }
    // Asked only once there is something to write; any answer other than Yes, including closing
    // the box, leaves the existing file untouched.
    if (QFileInfo::exists(output) &&
        QMyMessageBox::question(
            parent, tr("Konfex"), tr("Outputfile already exists. Do you want to replace it?"),
            QMessageBox::Yes | QMessageBox::No, QMessageBox::NoButton) != QMessageBox::Yes)
        return;
    // The list carries the stations' connection passwords.
    QString problem;
    if (!filesave::write(output, text.toLatin1(), filesave::Access::OwnerOnly, &problem)) {
        QMyMessageBox::critical(parent, tr("Konfex"),
                                tr("Cannot write the station list: %1").arg(problem),
                                QMessageBox::Ok);
        return;
    }
    // Calls translate directly because the local tr takes no count, which %n needs to choose the
    // plural form.
    QMyMessageBox::information(parent, tr("Konfex"),
                               QCoreApplication::translate("biglistconversion",
                                                           "%n station(s) written to %1", nullptr,
                                                           stations)
                                   .arg(QDir::toNativeSeparators(output)),
                               QMessageBox::Ok);
}

} // namespace biglistconversion
