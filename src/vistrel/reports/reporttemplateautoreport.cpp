// Copyright (c) Vistrel developers
// The automatic report entry of the configuration the template report window shows.
#include "reports/reporttemplatewidget.h"

#include "data/dbmemory.h"
#include "records/autoreportentry.h"
#include "records/autoreportrecord.h"
#include "reports/autoreportsetting.h"
#include "reports/logging.h"
#include "ui/prompter.h"
#include "ui/qmymessagebox.h"
#include "wire/compression.h"

namespace {

// Lets the user edit the automatic report settings that belong to the currently named
// configuration. The request derives owner and file name from that name, the answer is parsed into
// a record and opened in a dialog, and a changed record is sent back. The store's tarnelDllServer
// flag selects the text format and must be applied alike in reading and writing. The last step
// reports the server's status to the user.
constexpr int autoConfigurationFileError = -2;
constexpr int autoDataError = -3;

QString autoWindowTitle()
{
    return ReportTemplateWidget::tr("Vistrel");
}

} // namespace

void ReportTemplateWidget::requestAutoReportSettings()
{
    if (m_currentConfigurationName.isEmpty()) {
        QMyMessageBox::critical(this, autoWindowTitle(), tr("Save the report first"));
        return;
    }
    // Cuts the member itself, not a copy, so the shorter name stays in use after this request.
    const int bar = m_currentConfigurationName.indexOf(QLatin1Char('|'));
    if (bar >= 1)
        m_currentConfigurationName.truncate(bar);
    QString prefix;
    QString type;
    QString fileName = m_currentConfigurationName;
    // A leading "*" marks a configuration for all users. "*012_Week" is requested as "012_Week"
    // with ALL and ALL; "012_Week" of user "ops" goes out with "OPS" and USER.
    if (fileName.startsWith(QLatin1Char('*'))) {
        prefix = QStringLiteral("ALL");
        type = QStringLiteral("ALL");
        fileName.remove(0, 1);
    } else {
        prefix = m_store ? m_store->user().name().toUpper() : QString();
        type = QStringLiteral("USER");
    }
    // Copied so that the queued call carries its own values and does not read this window later.
    const qint16 compression = m_compression;
    queueRequest([compression, prefix, type, fileName](TcpClient *client, qint16 reference) {
        client->requestAutoReportEntry(reference, compression, prefix, type, fileName);
    });
}

void ReportTemplateWidget::responseAutoReportEntry(const QString &, qint16 iCompressie,
                                                   const QByteArray &baLines)
{
    const QString text = readPayload(iCompressie, baLines);
    if (text.isEmpty()) {
        QMyMessageBox::critical(this, autoWindowTitle(),
                                tr("Error in fetching automatic report settings"));
        return;
    }
    AutoReportRecord record;
    if (m_store && m_store->tarnelDllServer()) {
        AutoReportEntry entry;
        if (!AutoReportEntry::fromText(entry, text)) {
            // The number of fields is one more than the number of separators.
            qCWarning(lcReports) << "automatic report entry of" << text.count(QLatin1Char(';')) + 1
                                 << "fields dropped";
            return;
        }
        record = AutoReportRecord::fromEntry(entry);
    } else {
        record.fromText(text);
    }
    AutoReportSetting dialog(record, m_store, this);
    // The dialog runs its own event loop, in which this window can be destroyed; the pointer is
    // then null and no member may be touched.
    QPointer<ReportTemplateWidget> window(this);
    const int result = Prompter::instance().exec(dialog);
    if (!window || result != QDialog::Accepted)
        return;
    const AutoReportRecord changed = dialog.entry();
    // The record as received is kept for this comparison, so accepting without a change sends
    // nothing.
    if (changed == record)
        return;
    sendAutoReportEntry(changed);
}

void ReportTemplateWidget::sendAutoReportEntry(const AutoReportRecord &record)
{
    QString message;
    QByteArray bytes;
    if (m_store && m_store->tarnelDllServer())
        bytes = QByteArray::fromStdString(AutoReportEntry::toText(record.toEntry(), &message));
    else
        bytes = record.toText(&message).toLatin1();
    // Empty text means the record could not be written, and the message says why. This test has to
    // come before compression, because qCompress turns even empty input into a few bytes.
    if (bytes.isEmpty()) {
        commandReportError(-1, message);
        return;
    }
    if (m_compression != 0)
        bytes = qCompress(bytes, m_compression);
    // The compression value goes along with the bytes, so the receiver can tell how they were
    // packed; 0 means they are sent as they are.
    const qint16 compression = m_compression;
    queueRequest([compression, bytes](TcpClient *client, qint16 reference) {
        client->requestSaveAutoReportSettings(reference, compression, bytes);
    });
}

// Any status from 1 up is success. Apart from the two codes with a text of their own, the rest, 0
// included, counts as a general error.
void ReportTemplateWidget::responseSaveAutoReportSettings(qint16 iStatus)
{
    if (iStatus >= 1)
        QMyMessageBox::information(this, autoWindowTitle(), tr("Settings saved successfully"));
    else if (iStatus == autoConfigurationFileError)
        QMyMessageBox::critical(this, autoWindowTitle(), tr("Error in configuration file"));
    else if (iStatus == autoDataError)
        QMyMessageBox::critical(this, autoWindowTitle(), tr("Data error"));
    else
        QMyMessageBox::critical(this, autoWindowTitle(), tr("General error while saving settings"));
}
