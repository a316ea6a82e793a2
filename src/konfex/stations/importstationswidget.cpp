// Copyright (c) Vistrel developers
#include "stations/importstationswidget.h"

#include "data/messagekind.h"
#include "stations/importstationwidget.h"

#include "ui_importstationswidget.h"

#include "data/dbmemory.h"
#include "lists/dialogstyle.h"
#include "net/requestrelay.h"
#include "ui/dialogkeys.h"
#include "ui/prompter.h"
#include "ui/qmymessagebox.h"

#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QSet>

namespace konfex {

namespace {
// Runs a batch import from one folder as a chain of server answers. Browsing sets archives against
// free positions in the table, and the import button turns its rows into two lists: file names
// still to upload and entries of the import list. Sending a file sets the awaited name; its answer
// clears that and sends the next. Once no names remain while entries do, an end marker is
// requested, and its answer sends the list and closes the dialog. The two waits are never set
// together.
constexpr int importErrorLines = 15;
constexpr int folderDigits = 3;
constexpr int progressSeverity = 0;
constexpr qint16 fileReceived = 1;
const Qt::ItemFlags inertCell = Qt::NoItemFlags;

// The item has no owner until setItem hands it to the table, so a caller must place it.
QTableWidgetItem *inertItem(const QString &text)
{
    auto *item = new QTableWidgetItem(text);
    item->setFlags(inertCell);
    return item;
}

bool holdsNameSeparator(const QString &name)
{
    // The bound is inclusive: "é" (U+00E9) passes, "€" (U+20AC) does not. An empty name holds no
    // separator and gives false; verify skips those before it asks.
    constexpr ushort lastLatin1 = 0xff;
    for (const QChar c : name) {
        // The import list is Latin-1 text with "|" and ";" between its fields; the name must
        // also be the bare name of the file uploaded.
        if (c == QLatin1Char('|') || c == QLatin1Char(';') || c == QLatin1Char('\\') ||
            c == QLatin1Char('/') || c.unicode() > lastLatin1)
            return true;
    }
    return false;
}
} // namespace

// The number of positions is taken once, here, and every later loop over rows relies on it.
// Without a store the count is worked out from 0, which gives 999.
ImportStationsWidget::ImportStationsWidget(const DBMemory *store, RequestRelay *relay,
                                           QWidget *parent)
    : QDialog(parent)
    , m_ui(std::make_unique<Ui::ImportStationsWidget>())
    , m_store(store)
    , m_relay(relay)
    , m_positionCount(ImportStationWidget::positionCount(store ? store->user().maxStation() : 0))
{
    m_ui->setupUi(this);
    setStyleSheet(dialogstyle::flatIndicators());
    // The number received here goes with each upload and marker request, and the destructor gives
    // it back.
    if (relay)
        m_widgetRef = relay->registerReceiver(this);
    // The folder can only be changed by browsing, which also rebuilds the table, so the path shown
    // and the archives listed belong together.
    m_ui->leImport->setEnabled(false);
    m_ui->pbImport->setEnabled(false);
    connect(m_ui->pbBrowse, &QPushButton::clicked, this, &ImportStationsWidget::browse_clicked);
    connect(m_ui->pbImport, &QPushButton::clicked, this, &ImportStationsWidget::ok_clicked);
    connect(m_ui->pbCancel, &QPushButton::clicked, this, &ImportStationsWidget::cancel_clicked);
    QTableWidget *table = m_ui->tableWidget;
    table->verticalHeader()->hide();
    table->verticalHeader()->setDefaultSectionSize(dialogstyle::tableRowHeight);
    table->setAlternatingRowColors(true);
    fillPositions();
    dialogkeys::setUp(this, m_ui->pbImport);
}

ImportStationsWidget::~ImportStationsWidget()
{
    // The relay is held in a QPointer, so one destroyed before the dialog reads as null here and
    // is not called.
    if (m_relay)
        m_relay->unregisterReceiver(m_widgetRef);
}

// Without a store each position counts as free.
bool ImportStationsWidget::isStation(int position) const
{
    return m_store && m_store->knowsStation(position);
}

// Row r stands for position r + 1. An occupied row shows its station and gets no check boxes; a
// free one shows "0" and an empty file name, which verify passes over until listArchives puts an
// archive there.
void ImportStationsWidget::fillPositions()
{
    QTableWidget *table = m_ui->tableWidget;
    table->clear();
    // clear also removes the header labels, and labels can only be set on columns that exist, so
    // the column count comes before them.
    table->setColumnCount(ColumnCount);
    table->setHorizontalHeaderLabels({tr("Recordnr"), tr("Filename"),
                                      tr("Configuration and Actual data"), tr("Actual data"),
                                      tr("Historical data"), tr("Template")});
    table->setRowCount(m_positionCount);
    table->setUpdatesEnabled(false);
    for (int row = 0; row < m_positionCount; ++row) {
        const int position = row + 1;
        if (isStation(position)) {
            const KnownStation record = m_store->knownStation(position);
            // The number is padded, not cut: position 7 shows as "[007]", position 1000 as
            // "[1000]".
            table->setItem(row, RecordColumn,
                           inertItem(QStringLiteral("[%1]").arg(position, folderDigits, 10,
                                                                QLatin1Char('0'))));
            table->setItem(row, FileColumn,
                           inertItem(QStringLiteral("%1 %2")
                                         .arg(record.shownNumber().trimmed().toInt())
                                         .arg(record.name())));
        } else {
            table->setItem(row, RecordColumn, inertItem(QStringLiteral("0")));
            table->setItem(row, FileColumn, inertItem(QString()));
        }
    }
    table->setUpdatesEnabled(true);
    QHeaderView *header = table->horizontalHeader();
    header->setSectionResizeMode(QHeaderView::ResizeToContents);
    header->setStretchLastSection(true);
}

QString ImportStationsWidget::getImportPath() const
{
    return m_ui->leImport->text();
}

void ImportStationsWidget::browse_clicked()
{
    const QString chosen = Prompter::instance().existingDirectory(
        this, tr("Backupdirectory to import"), m_ui->leImport->text());
    // A cancelled choice keeps the listing and whatever the administrator changed in it.
    if (chosen.isEmpty())
        return;
    m_ui->leImport->setText(chosen);
    // Dropping the two waits along with the lists lets the next import start, as SendBackupFiles
    // returns at once while either is set.
    m_uploads.clear();
    m_entries.clear();
    m_awaitedUpload.clear();
    m_awaitingEndMarker = false;
    // This must come before listArchives, which only writes the rows it uses and would leave
    // archives of the former folder in the others.
    fillPositions();
    listArchives(chosen);
}

// Gives the archives, in name order without regard to case, the lowest free positions. With
// positions 1 and 3 occupied, three archives land on 2, 4 and 5.
void ImportStationsWidget::listArchives(const QString &folder)
{
    const QFileInfoList archives = QDir(folder).entryInfoList(
        {QStringLiteral("*.zip")}, QDir::Files, QDir::Name | QDir::IgnoreCase);
    QTableWidget *table = m_ui->tableWidget;
    int next = 1;
    for (const QFileInfo &archive : archives) {
        // A skipped file uses up no position, because next only advances after a row has been
        // filled.
        if (archive.fileName().endsWith(QLatin1String("_All.zip"), Qt::CaseInsensitive) ||
            !archive.exists())
            continue;
        int position = next;
        while (position <= m_positionCount && isStation(position))
            ++position;
        // The search never goes back, so once the positions run out no later archive could get one
        // either; the rest are not listed.
        if (position > m_positionCount)
            break;
        const int row = position - 1;
        auto *record = new QTableWidgetItem(QString::number(position));
        // Only the record number can be edited. Changing it leaves the archive in its row, so from
        // then on the number in the cell, not the row, tells where the archive goes.
        record->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable);
        table->setItem(row, RecordColumn, record);
        table->setItem(row, FileColumn, inertItem(archive.fileName()));
        for (int column = ConfigurationColumn; column <= TemplateColumn; ++column) {
            auto *part = new QTableWidgetItem;
            part->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
            part->setCheckState(Qt::Checked);
            table->setItem(row, column, part);
        }
        next = position + 1;
    }
    m_ui->pbImport->setEnabled(!archives.isEmpty());
}

// The bit doubles with each column, so the values depend on the four check box columns being
// adjacent and in this order. Configuration and historical data ticked give 1 + 4 = 5, all four
// give 15. A cell without an item counts as not ticked.
quint16 ImportStationsWidget::rowImportWhat(int row) const
{
    quint16 parts = 0;
    quint16 bit = 1;
    for (int column = ConfigurationColumn; column <= TemplateColumn; ++column, bit <<= 1) {
        const QTableWidgetItem *item = m_ui->tableWidget->item(row, column);
        if (item && item->checkState() == Qt::Checked)
            parts |= bit;
    }
    return parts;
}

// Joins the entries without a closing separator, for example "2|a.zip|15;4|b.zip|5".
QString ImportStationsWidget::importList() const
{
    QStringList entries;
    for (const ImportEntry &entry : m_entries)
        entries.append(entry.entry);
    return entries.join(QLatin1Char(';'));
}

// Rebuilds both lists from the table, all or nothing: one bad row empties them again at the end,
// so nothing is uploaded from a partly valid table. The messages are appended to errors.
bool ImportStationsWidget::verify(QString &errors)
{
    m_uploads.clear();
    m_entries.clear();
    bool failed = false;
    int lines = 0;
    auto addLine = [&](const QString &line) {
        // The failure is noted before the limit is tested, so an error too many to be shown still
        // stops the import.
        failed = true;
        if (lines < importErrorLines) {
            errors += line + QLatin1Char('\n');
            ++lines;
        }
    };
    QList<int> accepted;
    QList<int> duplicates;
    const QTableWidget *table = m_ui->tableWidget;
    for (int position = 1; position <= m_positionCount; ++position) {
        // The file column of an occupied row holds the station's number and name, which would
        // otherwise be read as an archive name.
        if (isStation(position))
            continue;
        const int row = position - 1;
        const QTableWidgetItem *fileItem = table->item(row, FileColumn);
        const QString fileName = fileItem ? fileItem->text() : QString();
        if (fileName.isEmpty())
            continue;
        // The row is checked further after a bad name, so a bad record number in it is reported in
        // the same pass.
        if (holdsNameSeparator(fileName))
            addLine(tr("Invalid character in filename: ") + fileName);
        const QTableWidgetItem *recordItem = table->item(row, RecordColumn);
        const QString recordText = recordItem ? recordItem->text() : QString();
        // Emptying the number leaves the archive out without an error. Zero and negative numbers
        // do the same, as they match none of the branches below.
        if (recordText.isEmpty())
            continue;
        bool isNumber = false;
        const int record = recordText.toInt(&isNumber);
        if (!isNumber || record > m_positionCount) {
            addLine(tr("Invalid recordnumber: ") + recordText);
        } else if (record > 0 && isStation(record)) {
            addLine(tr("Station can't be replaced by import: ") + QString::number(record));
        } else if (record > 0) {
            // For the numbers 5, 5, 5 the first is accepted, the second puts 5 among the
            // duplicates and the third finds it there, so the message names 5 once.
            if (accepted.contains(record) && !duplicates.contains(record))
                duplicates.append(record);
            accepted.append(record);
            m_entries.append({fileName, recordText + QLatin1Char('|') + fileName +
                                            QLatin1Char('|') +
                                            QString::number(rowImportWhat(row))});
            m_uploads.append(fileName);
        }
    }
    if (lines >= importErrorLines)
        errors += QStringLiteral("...\n");
    // The duplicates share a single line that stands outside the limit on error lines.
    if (!duplicates.isEmpty()) {
        QStringList numbers;
        for (const int number : qAsConst(duplicates))
            numbers.append(QString::number(number));
        failed = true;
        errors +=
            tr("Duplicate recordnumbers: ") + numbers.join(QLatin1Char(',')) + QLatin1Char('\n');
    }
    if (failed) {
        m_uploads.clear();
        m_entries.clear();
    }
    return !failed;
}

void ImportStationsWidget::ok_clicked()
{
    QString errors;
    if (!verify(errors)) {
        QMyMessageBox::critical(this, tr("Konfex"), errors, QMessageBox::Ok);
        return;
    }
    // After a failed check the button stays enabled for another try. From here on the upload is
    // carried by the server's answers, and a second click must not rebuild the lists under it.
    m_ui->pbImport->setEnabled(false);
    // A table in which every archive was left out passes the checks with empty lists, and nothing
    // is sent.
    if (getImportPath().isEmpty() || m_uploads.isEmpty() || m_entries.isEmpty())
        return;
    Messagebox(tr("Starting to upload files"), progressSeverity);
    SendBackupFiles();
}

void ImportStationsWidget::cancel_clicked()
{
    reject();
}

// Does one step per call: sends one file, drops one that can't be used, or requests the end
// marker. The import button, each upload answer and the queued call below lead here, and the first
// test makes a call during a wait do nothing.
void ImportStationsWidget::SendBackupFiles()
{
    if (getImportPath().isEmpty() || m_entries.isEmpty() || !m_awaitedUpload.isEmpty() ||
        m_awaitingEndMarker)
        return;
    if (!m_relay)
        return;
    if (m_uploads.isEmpty()) {
        // Answered once the server has handled every upload before it.
        m_awaitingEndMarker = m_relay->requestEndMarker(m_widgetRef);
        return;
    }
    // The name leaves the queue before the file is read, so a file that fails is not tried again
    // and the queue shrinks with each step.
    const QString name = m_uploads.takeFirst();
    const QString path = QDir(getImportPath()).filePath(name);
    QFile file(path);
    QByteArray bytes;
    if (file.open(QIODevice::ReadOnly))
        bytes = file.readAll();
    // Empty bytes stand for a file that could not be opened as well as for one of zero length;
    // both get the reading error.
    if (bytes.isEmpty() || !isBackupArchive(bytes)) {
        // The server never gets it, so the import list must not name it.
        Messagebox(bytes.isEmpty()
                       ? tr("Error reading file: ") + QDir::toNativeSeparators(path)
                       : tr("Not a backup archive, not sent: ") + QDir::toNativeSeparators(path),
                   messagekind::error);
        // Running from the end keeps the indexes still to be visited valid when an entry is
        // removed.
        for (int at = m_entries.size() - 1; at >= 0; --at) {
            if (m_entries.at(at).fileName == name)
                m_entries.removeAt(at);
        }
        // No answer will come for a file that was not sent, so the next step is started from here.
        // It is queued because direct calls would nest one level deeper for each unusable file in
        // a row.
        QMetaObject::invokeMethod(this, &ImportStationsWidget::SendBackupFiles,
                                  Qt::QueuedConnection);
        return;
    }
    // A refusal (the right) is told in the event list; the upload stops there.
    if (!m_relay->sendBackupFile(m_widgetRef, name, bytes))
        return;
    Messagebox(tr("Uploading: ") + name, progressSeverity);
    // The wait is set only after the relay has taken the file; after a refusal no answer is
    // awaited.
    m_awaitedUpload = name;
}

void ImportStationsWidget::ResponseSendBackupFile(QString fileName, qint16 iStatus)
{
    if (iStatus == fileReceived)
        Messagebox(tr("File received: ") + fileName, messagekind::information);
    else
        Messagebox(tr("Error (%1) receiving file: %2").arg(iStatus).arg(fileName),
                   messagekind::error);
    // An answer that nothing waits for is reported but starts no upload.
    if (m_awaitedUpload.isEmpty())
        return;
    // The name must be cleared first, since SendBackupFiles returns while one is awaited. An error
    // status also leads on to the next archive.
    m_awaitedUpload.clear();
    SendBackupFiles();
}

void ImportStationsWidget::requestEndTrendMarker()
{
    if (!m_awaitingEndMarker)
        return;
    // Cleared before anything is sent, so a second marker answer can't send the import list again.
    m_awaitingEndMarker = false;
    if (m_entries.isEmpty() || !m_relay) {
        Messagebox(tr("No backup file could be read: nothing imported"), messagekind::error);
        accept();
        return;
    }
    Messagebox(tr("Sending import list"), progressSeverity);
    m_relay->importStations(importList());
    accept();
}

void ImportStationsWidget::Messagebox(QString text, int severity)
{
    emit message(text, severity);
}

} // namespace konfex
