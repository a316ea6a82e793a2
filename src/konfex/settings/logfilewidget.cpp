// Copyright (c) Vistrel developers
#include "settings/logfilewidget.h"

#include "data/privileges.h"

#include "ui_logfilewidget.h"

#include "core/clock.h"
#include "data/dbmemory.h"
#include "lists/dialogstyle.h"
#include "net/requestrelay.h"
#include "ui/dialogkeys.h"
#include "ui/prompter.h"
#include "ui/qmymessagebox.h"

#include <QDateTime>

namespace konfex {

namespace {
// Turns the dialog's buttons into requests to the server. A fetching slot first checks the right
// and the relay, then any typed field it depends on, and only then calls the relay. For a log
// file, a database file or a backup, the host is told to expect the answer once the relay has
// accepted the request. The rights are read from the store at every call, both to enable the
// buttons and inside the slots, and a missing relay makes the request slots return silently.
constexpr char logFileStamp[] = "yyyyMMddHHmmss";
/// File names on the server, with their folders.
constexpr int longestFileName = 255;
} // namespace

// Fills the form, sets up the rules for the typed fields and connects the buttons that the user's
// rights allow. The host is moved into m_host first, so the body must read m_host and not the
// parameter.
LogFileWidget::LogFileWidget(RequestRelay *relay, const DBMemory *store, LogFileHost host,
                             QWidget *parent)
    : QDialog(parent)
    , m_ui(std::make_unique<Ui::LogFileWidget>())
    , m_relay(relay)
    , m_store(store)
    , m_host(std::move(host))
{
    m_ui->setupUi(this);
    setStyleSheet(dialogstyle::flatIndicators());
    setWindowIcon(QIcon(QStringLiteral(":/fetchlogfiles")));
    m_ui->lblError->hide();
    m_ui->leOutputDir->setText(m_host.outputDir);
    // Matches requestLogFile, which falls back to TCP when no other type is checked.
    m_ui->rbTCP->setChecked(true);
    m_ui->deDate->setDateTime(Clock::instance().now());
    // The file name travels on its own; the data dump's goes in a "FileName|name" item.
    m_typedFields = {
        {fieldcheck::Rule::date(fieldtable::captionOf(m_ui->deDate), m_ui->deDate->displayFormat()),
         m_ui->deDate},
        {fieldcheck::Rule::text(m_ui->gbDatabaseFile->title(), longestFileName, true, QString()),
         m_ui->leFileToFetch},
        {fieldcheck::Rule::text(fieldtable::captionOf(m_ui->leDataDumpFileName), longestFileName,
                                true, QStringLiteral("|")),
         m_ui->leDataDumpFileName},
    };

    // Fetching and changing the logging are separate rights, so a user may have one group of
    // buttons without the other. Buttons without the right are disabled and left unconnected.
    if (mayFetch()) {
        connect(m_ui->pbOutputDir, &QPushButton::clicked, this, &LogFileWidget::changeOutputDir);
        connect(m_ui->pbRequestLogFile, &QPushButton::clicked, this,
                &LogFileWidget::requestLogFile);
        connect(m_ui->pbRequestGetFile, &QPushButton::clicked, this,
                &LogFileWidget::requestDatabaseFile);
        connect(m_ui->pbRequestBackup, &QPushButton::clicked, this, &LogFileWidget::requestBackup);
        connect(m_ui->pbRequestDataDump, &QPushButton::clicked, this,
                &LogFileWidget::requestDataDump);
    } else {
        for (QPushButton *button :
             {m_ui->pbOutputDir, m_ui->pbRequestLogFile, m_ui->pbRequestGetFile,
              m_ui->pbRequestBackup, m_ui->pbRequestDataDump})
            button->setEnabled(false);
    }
    if (mayChangeLogging()) {
        connect(m_ui->pbTCPLogToFile, &QPushButton::clicked, this, &LogFileWidget::tcpLogToFile);
        connect(m_ui->pbTCPDisableLogging, &QPushButton::clicked, this,
                &LogFileWidget::tcpDisableLogging);
    } else {
        m_ui->pbTCPLogToFile->setEnabled(false);
        m_ui->pbTCPDisableLogging->setEnabled(false);
    }
    connect(m_ui->pbClose, &QPushButton::clicked, this, &QDialog::accept);
    // Each request has its own button, and Return in a typed name presses it; from elsewhere
    // Return closes, as the form has it.
    dialogkeys::setUp(this, m_ui->pbClose);
    dialogkeys::fieldButton(m_ui->leFileToFetch, m_ui->pbRequestGetFile);
    dialogkeys::fieldButton(m_ui->leDataDumpFileName, m_ui->pbRequestDataDump);
}

LogFileWidget::~LogFileWidget() = default;

// Without a store there are no rights at all, so the dialog then only shows its fields and closes.
bool LogFileWidget::mayFetch() const
{
    return m_store && m_store->hasPrivilege(privilege::logFileFetch, privilege::levelWrite);
}

bool LogFileWidget::mayChangeLogging() const
{
    return m_store && m_store->hasPrivilege(privilege::logging, privilege::levelWrite);
}

void LogFileWidget::expectFile(ServerFileRequests::Kind kind, const QString &name)
{
    // Calling an empty std::function throws, and the callback is empty when there is no main
    // window.
    if (m_host.expectFile)
        m_host.expectFile(kind, name);
}

// Checks just the field that the pressed button sends, so a bad name in one field does not block
// the request of another.
bool LogFileWidget::refuseTyped(const QWidget *field)
{
    const QString problem =
        fieldtable::message(m_typedFields,
                            [field](const fieldtable::Field &typed) { return typed.widget == field; });
    m_ui->lblError->setText(problem.isEmpty() ? QString()
                                              : tr("Nothing was sent.\n%1").arg(problem));
    m_ui->lblError->setVisible(!problem.isEmpty());
    return !problem.isEmpty();
}

// Each item is a name and a value with "|" between them. For the name dump1 with only the user and
// trend boxes checked and compression 0, the list is FileName|dump1, Compressie|0, UserList|1,
// TrendList|1, ReportList|1.
QStringList LogFileWidget::dataDumpParameters(const QString &fileName) const
{
    QStringList parameters{QStringLiteral("FileName|") + fileName,
                           QStringLiteral("Compressie|") +
                               QString::number(m_relay ? m_relay->compression() : 0)};
    if (m_ui->cbUserList->isChecked())
        parameters.append(QStringLiteral("UserList|1"));
    if (m_ui->cbStationList->isChecked())
        parameters.append(QStringLiteral("StationList|1"));
    // One box stands for two lists: trends and reports are asked for together.
    if (m_ui->cbTrendReportList->isChecked())
        parameters << QStringLiteral("TrendList|1") << QStringLiteral("ReportList|1");
    if (m_ui->cbTagList->isChecked())
        parameters.append(QStringLiteral("TagList|1"));
    return parameters;
}

void LogFileWidget::requestLogFile()
{
    // m_relay is a QPointer and becomes null when the relay is destroyed, so it is tested at each
    // request and not just once in the constructor.
    if (!mayFetch() || !m_relay || refuseTyped(m_ui->deDate))
        return;
    QString type = QStringLiteral("TCP");
    if (m_ui->rbSQLAct->isChecked())
        type = QStringLiteral("SQL_act");
    else if (m_ui->rbSQLHist->isChecked())
        type = QStringLiteral("SQL_hist");
    else if (m_ui->rbREP->isChecked())
        type = QStringLiteral("REP");
    // Fourteen digits without separators, from the year down to the second; the time of day shown
    // in the field goes along with the date.
    const QString stamp = m_ui->deDate->dateTime().toString(QLatin1String(logFileStamp));
    // The answer is expected from now on: the relay queues the request behind this call.
    if (m_relay->requestLogFile(type, stamp))
        expectFile(ServerFileRequests::Kind::LogFile, QString());
}

void LogFileWidget::changeOutputDir()
{
    if (!mayFetch())
        return;
    const QString shown = m_ui->leOutputDir->text();
    const QString chosen =
        Prompter::instance().existingDirectory(this, tr("Open Directory"), shown);
    // An empty choice means the folder dialog was cancelled. Without a setter the shown folder
    // also stays as it is, so the field does not name a folder that nobody took over.
    if (chosen.isEmpty() || chosen == shown.trimmed() || !m_host.setOutputDir)
        return;
    m_host.setOutputDir(chosen);
    m_ui->leOutputDir->setText(chosen);
}

// Needs the logging right rather than the fetching right, and expects no file in answer.
void LogFileWidget::tcpLogToFile()
{
    if (mayChangeLogging() && m_relay)
        m_relay->setServerLogging(true);
}

void LogFileWidget::tcpDisableLogging()
{
    if (mayChangeLogging() && m_relay)
        m_relay->setServerLogging(false);
}

void LogFileWidget::requestDatabaseFile()
{
    if (!mayFetch() || !m_relay || refuseTyped(m_ui->leFileToFetch))
        return;
    // The trimmed name is both sent and noted with the host, so the two agree. A name of blanks
    // only sends nothing.
    const QString name = m_ui->leFileToFetch->text().trimmed();
    if (!name.isEmpty() && m_relay->requestDatabaseFile(name))
        expectFile(ServerFileRequests::Kind::DatabaseFile, name);
}

void LogFileWidget::requestBackup()
{
    if (!mayFetch() || !m_relay)
        return;
    // No is the default button, so pressing Return at once starts no backup.
    const int answer = QMyMessageBox::question(
        nullptr, tr("Konfex"),
        tr("A full configuration backup will be created.\nThis may take a while.\n\nAre you sure?"),
        QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::No);
    // No, Cancel and closing the question all end here; only Yes goes on.
    if (answer != QMessageBox::Yes)
        return;
    if (m_relay->requestConfigurationBackup())
        expectFile(ServerFileRequests::Kind::Backup, QString());
}

// Unlike the other fetching slots, this one notes no expected file with the host; it only passes
// the parameter list to the relay.
void LogFileWidget::requestDataDump()
{
    if (!mayFetch() || !m_relay || refuseTyped(m_ui->leDataDumpFileName))
        return;
    const QString name = m_ui->leDataDumpFileName->text().trimmed();
    if (!name.isEmpty())
        m_relay->requestDataDump(dataDumpParameters(name));
}

} // namespace konfex
