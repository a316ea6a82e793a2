// Copyright (c) Vistrel developers
#include "settings/logfilewidget.h"

#include "data/privileges.h"

#include "ui_logfilewidget.h"

#include "core/clock.h"
#include "data/dbmemory.h"
#include "lists/dialogstyle.h"
#include "net/tcpclient.h"
#include "ui/prompter.h"
#include "ui/qmymessagebox.h"

#include <QDateTime>

namespace konfex {

namespace {
constexpr char logFileStamp[] = "yyyyMMddHHmmss";
} // namespace

LogFileWidget::LogFileWidget(TcpClient *link, const DBMemory *store, qint16 widgetRef,
                             LogFileHost host, QWidget *parent)
    : QDialog(parent)
    , m_ui(std::make_unique<Ui::LogFileWidget>())
    , m_link(link)
    , m_store(store)
    , m_widgetRef(widgetRef)
    , m_host(std::move(host))
{
    m_ui->setupUi(this);
    setStyleSheet(dialogstyle::flatIndicators());
    setWindowIcon(QIcon(QStringLiteral(":/fetchlogfiles")));
    m_ui->lblError->hide();
    m_ui->leOutputDir->setText(m_host.outputDir);
    m_ui->rbTCP->setChecked(true);
    m_ui->deDate->setDateTime(Clock::instance().now());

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
}

LogFileWidget::~LogFileWidget() = default;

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
    if (m_link && m_host.expectFile)
        m_host.expectFile(kind, name);
}

template<typename Request>
void LogFileWidget::send(Request request)
{
    TcpClient *link = m_link;
    if (!link)
        return;
    QMetaObject::invokeMethod(
        link, [link, request] { request(*link); }, Qt::QueuedConnection);
}

QStringList LogFileWidget::dataDumpParameters(const QString &fileName) const
{
    QStringList parameters{QStringLiteral("FileName|") + fileName,
                           QStringLiteral("Compressie|") + QString::number(m_host.compression)};
    if (m_ui->cbUserList->isChecked())
        parameters.append(QStringLiteral("UserList|1"));
    if (m_ui->cbStationList->isChecked())
        parameters.append(QStringLiteral("StationList|1"));
    if (m_ui->cbTrendReportList->isChecked())
        parameters << QStringLiteral("TrendList|1") << QStringLiteral("ReportList|1");
    if (m_ui->cbTagList->isChecked())
        parameters.append(QStringLiteral("TagList|1"));
    return parameters;
}

void LogFileWidget::requestLogFile()
{
    if (!mayFetch())
        return;
    QString type = QStringLiteral("TCP");
    if (m_ui->rbSQLAct->isChecked())
        type = QStringLiteral("SQL_act");
    else if (m_ui->rbSQLHist->isChecked())
        type = QStringLiteral("SQL_hist");
    else if (m_ui->rbREP->isChecked())
        type = QStringLiteral("REP");
    const QString stamp = m_ui->deDate->dateTime().toString(QLatin1String(logFileStamp));
    expectFile(ServerFileRequests::Kind::LogFile, QString());
    send([ref = m_widgetRef, level = m_host.compression, type, stamp](TcpClient &link) {
        link.requestLogFile(ref, level, type, stamp);
    });
}

void LogFileWidget::changeOutputDir()
{
    if (!mayFetch())
        return;
    const QString shown = m_ui->leOutputDir->text();
    const QString chosen =
        Prompter::instance().existingDirectory(this, tr("Open Directory"), shown);
    if (chosen.isEmpty() || chosen == shown.trimmed() || !m_host.setOutputDir)
        return;
    m_host.setOutputDir(chosen);
    m_ui->leOutputDir->setText(chosen);
}

void LogFileWidget::tcpLogToFile()
{
    if (!mayChangeLogging())
        return;
    send([ref = m_widgetRef](TcpClient &link) { link.commandSetLogging(ref, 1); });
}

void LogFileWidget::tcpDisableLogging()
{
    if (!mayChangeLogging())
        return;
    send([ref = m_widgetRef](TcpClient &link) { link.commandSetLogging(ref, 0); });
}

void LogFileWidget::requestDatabaseFile()
{
    const QString name = m_ui->leFileToFetch->text().trimmed();
    if (name.isEmpty() || !mayFetch())
        return;
    expectFile(ServerFileRequests::Kind::DatabaseFile, name);
    send([ref = m_widgetRef, user = quint16(m_store->userId()), level = m_host.compression,
          name](TcpClient &link) { link.requestDatabaseFile(ref, user, level, name); });
}

void LogFileWidget::requestBackup()
{
    if (!mayFetch())
        return;
    const int answer = QMyMessageBox::question(
        nullptr, tr("Konfex"),
        tr("A full configuration backup will be created.\nThis may take a while.\n\nAre you sure?"),
        QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::No);
    if (answer != QMessageBox::Yes)
        return;
    expectFile(ServerFileRequests::Kind::Backup, QString());
    send([ref = m_widgetRef, user = quint16(m_store->userId()), level = m_host.compression](
             TcpClient &link) { link.requestConfigurationBackup(ref, user, level); });
}

void LogFileWidget::requestDataDump()
{
    const QString name = m_ui->leDataDumpFileName->text().trimmed();
    m_ui->lblError->clear();
    m_ui->lblError->hide();
    if (name.isEmpty() || !mayFetch())
        return;
    // The list's items are key|value: a "|" in the name would make a second value.
    if (name.contains(QLatin1Char('|'))) {
        m_ui->lblError->setText(tr("The file name may not hold \"|\"."));
        m_ui->lblError->show();
        return;
    }
    send([ref = m_widgetRef, parameters = dataDumpParameters(name)](TcpClient &link) {
        link.requestDataDump(ref, parameters);
    });
}

} // namespace konfex
