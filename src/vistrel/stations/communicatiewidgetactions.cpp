// Copyright (c) Vistrel developers
// The communication overview: the operator's actions on the table (ticks, collecting history,
// opening a station's picture, export).
#include "stations/communicatiewidget.h"

#include "core/filesave.h"
#include "data/dbmemory.h"
#include "data/privileges.h"
#include "host/displayhost.h"
#include "lists/modelcsvwriter.h"
#include "net/tcpclient.h"
#include "records/commandtexts.h"
#include "records/csvline.h"
#include "stations/logging.h"
#include "stations/panelsupport.h"
#include "ui/prompter.h"
#include "ui_communicatiewidget.h"

#include <QLocale>

namespace {
/// The field code of a station's history state (COM.nnn.HIST) in its tag reference.
constexpr int historyFieldCode = 22;
// It is applied through the C locale, so month names in the export are English whatever the
// operator's language.
const QString exportDateFormat = QStringLiteral("dd-MMM-yyyy hh:mm:ss");

/// A cell's text as one CSV field: a line break would end the record.
QString fieldText(const QTableWidgetItem *item, bool date)
{
    // A cell that was not made becomes an empty field, which keeps the later fields of the row
    // under their own headers.
    if (!item)
        return {};
    // The edit role keeps a date as a QVariant date-time, whereas text() would give it in the form
    // the table shows. A stamp that could not be read as a date is exported as its text.
    const QVariant value = item->data(Qt::EditRole);
    QString text = date && value.type() == QVariant::DateTime && value.toDateTime().isValid()
                       ? QLocale::c().toString(value.toDateTime(), exportDateFormat)
                       : item->text();
    text.replace(QLatin1Char('\r'), QLatin1Char(' '));
    text.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return text;
}

QByteArray csvLine(const QStringList &fields)
{
    records::CsvLineWriter writer("communication status");
    for (const QString &field : fields)
        writer.add(field, "field");
    // The insertion below puts the CR in front of the last character, so it relies on the writer's
    // line already ending in its line feed.
    std::string line = writer.line();
    // Every line ends in CR LF, as spreadsheets expect.
    line.insert(line.size() - 1, 1, '\r');
    return QByteArray::fromStdString(line);
}
} // namespace

void CommunicatieWidget::selecteren()
{
    setAllTicks(Qt::Checked);
}

void CommunicatieWidget::deselecteren()
{
    setAllTicks(Qt::Unchecked);
}

void CommunicatieWidget::setAllTicks(Qt::CheckState state)
{
    QTableWidget *table = m_ui->tableWidget;
    for (int row = 0; row < table->rowCount(); ++row) {
        if (QTableWidgetItem *collect = table->item(row, CollectColumn))
            collect->setCheckState(state);
    }
}

// Sends the value "1" to the history state of every ticked station. The ticks stay as they are
// afterwards, so a second call sends the same setpoints again.
void CommunicatieWidget::doConnect()
{
    // Reached by the button, which exists only with the right, and by name: checked here too.
    if (!m_memory || !m_mainWindow ||
        !m_memory->hasPrivilege(Privilege::CommunicationStatus, Access::Write))
        return;
    const QTableWidget *table = m_ui->tableWidget;
    for (int row = 0; row < table->rowCount(); ++row) {
        const QTableWidgetItem *collect = table->item(row, CollectColumn);
        const QTableWidgetItem *id = table->item(row, StationIdColumn);
        // The station key is kept in the user role of the id cell, so it does not depend on how
        // the cell shows it. A row without a key is skipped.
        const QString key = id ? id->data(Qt::UserRole).toString() : QString();
        if (!collect || collect->checkState() != Qt::Checked || key.isEmpty())
            continue;
        // A station's tags are numbered in blocks of referencesPerStation: station 12 gives "L"
        // followed by 12 * referencesPerStation + 22.
        const QString tagRef = QStringLiteral("L%1").arg(
            key.toInt(nullptr, 10) * records::referencesPerStation + historyFieldCode);
        if (DisplayHost *host = DisplayHost::of(m_mainWindow))
            host->sendSetpoint(tagRef, QStringLiteral("1"), {}, {}, {},
                               int(Privilege::CommunicationStatus), 0);
    }
}

// In the tick column a double click changes the ticks of the whole table; in any other column it
// opens the picture of the station in that row.
void CommunicatieWidget::itemDoubleClicked(QTableWidgetItem *item)
{
    if (!item)
        return;
    QTableWidget *table = m_ui->tableWidget;
    const int row = item->row();
    if (item->column() == CollectColumn) {
        // Ticks, or clears, every station in the same state as the one clicked.
        const Qt::CheckState state =
            item->checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked;
        // The user role of a tick cell holds whether the station's data are out of date.
        // Double-clicking an unticked, out-of-date station ticks all out-of-date stations and
        // unticks the rest; if it was ticked, the whole column ends up unticked.
        const bool outOfDate = item->data(Qt::UserRole).toBool();
        for (int other = 0; other < table->rowCount(); ++other) {
            QTableWidgetItem *collect = table->item(other, CollectColumn);
            if (collect)
                collect->setCheckState(
                    collect->data(Qt::UserRole).toBool() == outOfDate ? state : Qt::Unchecked);
        }
        return;
    }
    const QTableWidgetItem *id = table->item(row, StationIdColumn);
    const QString key = id ? id->data(Qt::UserRole).toString() : QString();
    if (key.isEmpty() || !m_memory || !m_mainWindow)
        return;
    // The first entry of the station's list carries the picture name in front of the first "|".
    // Without a "|" there is no picture to open.
    const QString picture = m_memory->station(key).firstList().value(0);
    const int separator = picture.indexOf(QLatin1Char('|'));
    if (separator < 0)
        return;
    // For station 12 an entry "abc|x" gives "ABC#12"; a key with leading zeros loses them here.
    const QString toOpen = picture.left(separator).toUpper() + QLatin1Char('#') +
                           QString::number(key.toInt(nullptr, 10));
    // The name is captured by value, so the posted call does not depend on this function's locals.
    DisplayHost::post(m_mainWindow, [toOpen](DisplayHost &host) { host.openPicture(toOpen); });
}

QByteArray CommunicatieWidget::csvText() const
{
    const QTableWidget *table = m_ui->tableWidget;
    QStringList header;
    // The range relies on the order of the Column enum: it runs from the station id to the report
    // and leaves out the ticks, the percentage and the empty column. The rows below use the same
    // range, so header and records have equally many fields.
    for (int column = StationIdColumn; column <= ReportColumn; ++column) {
        const QTableWidgetItem *title = table->horizontalHeaderItem(column);
        header.append(title ? title->text() : QString());
    }
    QByteArray text = csvLine(header);
    for (int row = 0; row < table->rowCount(); ++row) {
        QStringList fields;
        for (int column = StationIdColumn; column <= ReportColumn; ++column)
            fields.append(fieldText(table->item(row, column),
                                    column == LastDataColumn || column == LastTrendColumn));
        text += csvLine(fields);
    }
    return text;
}

void CommunicatieWidget::exportCommunicationStatus()
{
    QString path = Prompter::instance().saveFileName(
        this, tr("Save communication status"), QStringLiteral("."), tr("comstat files (*.csv)"));
    // An empty path means that no file was chosen.
    if (path.isEmpty())
        return;
    path = ModelCsvWriter::withCsvSuffix(path);
    QString problem;
    // The text is built after the dialog has closed, so the file holds the table as it stands
    // then. A failed write is only logged; the operator gets no message from here.
    if (!filesave::write(path, csvText(), filesave::Access::Shared, &problem))
        qCWarning(lcStationPanels) << "communication status not exported:" << problem;
}
