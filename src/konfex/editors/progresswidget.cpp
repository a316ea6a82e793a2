// Copyright (c) Vistrel developers
#include "editors/progresswidget.h"
#include "ui_progresswidget.h"

#include "core/clock.h"
#include "editors/editorresources.h"
#include "net/requestrelay.h"
#include "wire/compression.h"

#include <QTimer>

namespace konfex {

namespace {
// Shows the progress of a server request as a table of numbered steps, a message list and an Ok
// button. The relay registration made in the constructor lasts until the destructor;
// ResponseTodoList() fills the table and StatusUpdateStationXML() updates it and ends the wait.
// Both also restart the silence period that checkLink() measures on a timer. The enabled state of
// Ok is itself the finished flag, while m_succeeded separately records whether the end came
// without a failed step.
constexpr int statusOk = 1;
constexpr int statusError = 2;
constexpr qint16 finalSuccess = 0;
constexpr qint16 finalFailure = -9999;
constexpr int linkCheckMs = 1000;

/// The number before a "|" at position 1 or more, and the text after it.
bool splitNumbered(const QString &item, int *number, QString *rest)
{
    const int bar = item.indexOf(QLatin1Char('|'));
    // "3|Store" gives 3 and "Store". A non-numeric prefix gives 0, which setStep() and
    // updateStatus() ignore because steps start at 1.
    if (bar < 1)
        return false;
    *number = item.left(bar).toInt();
    *rest = item.mid(bar + 1);
    return true;
}
} // namespace

ProgressWidget::ProgressWidget(RequestRelay *relay, QWidget *parent)
    : QDialog(parent)
    , m_ui(std::make_unique<Ui::ProgressWidget>())
    , m_relay(relay)
{
    initEditorResources();
    m_ui->setupUi(this);
    if (m_relay)
        m_widgetRef = m_relay->registerReceiver(this);
    m_ui->pbOk->setEnabled(false);
    connect(m_ui->pbOk, &QPushButton::clicked, this, &QDialog::accept);
    // Silence counts from construction; left at 0, the first check could already find the limit
    // exceeded.
    m_lastHeardMs = Clock::instance().monotonicMs();
    m_linkTimer = new QTimer(this);
    connect(m_linkTimer, &QTimer::timeout, this, &ProgressWidget::checkLink);
    m_linkTimer->start(linkCheckMs);
}

ProgressWidget::~ProgressWidget()
{
    // The QPointer is null if the relay was destroyed first, and then there is nothing to
    // unregister from.
    if (m_relay)
        m_relay->unregisterReceiver(m_widgetRef);
}

QIcon ProgressWidget::statusIcon(int status)
{
    switch (status) {
    case statusOk: return QIcon(QStringLiteral(":/progress_ok"));
    case statusError: return QIcon(QStringLiteral(":/progress_error"));
    }
    return QIcon(QStringLiteral(":/progress_todo"));
}

bool ProgressWidget::isFinished() const
{
    return m_ui->pbOk->isEnabled();
}

void ProgressWidget::setStep(int step, const QString &text, int status)
{
    QTableWidget *table = m_ui->tableWidget;
    if (table->columnCount() < 2) {
        table->setColumnCount(2);
        table->setHorizontalHeaderLabels({tr("Action"), tr("Status")});
    }
    if (step < 1)
        return;
    if (table->rowCount() < step)
        table->setRowCount(step);
    auto *stepCell = new QTableWidgetItem(text);
    stepCell->setData(Qt::UserRole, step);
    auto *statusCell = new QTableWidgetItem(QString());
    statusCell->setIcon(statusIcon(status));
    statusCell->setData(Qt::UserRole, status);
    // The table takes ownership of both items and deletes the ones they replace, so a step can be
    // written again.
    table->setItem(step - 1, 0, stepCell);
    table->setItem(step - 1, 1, statusCell);
    table->resizeColumnsToContents();
}

void ProgressWidget::updateStatus(int iStep, int iStatus)
{
    QTableWidget *table = m_ui->tableWidget;
    if (iStep < 1 || iStep > table->rowCount())
        return;
    if (QTableWidgetItem *cell = table->item(iStep - 1, 1)) {
        cell->setIcon(statusIcon(iStatus));
        cell->setData(Qt::UserRole, iStatus);
    }
}

void ProgressWidget::addStatusText(QString text)
{
    m_ui->listWidget->addItem(text);
}

void ProgressWidget::fillTodoList(const QStringList &todoList)
{
    m_ui->tableWidget->setRowCount(0);
    int counter = 1;
    for (const QString &item : todoList) {
        if (item.isEmpty())
            continue;
        int number = 0;
        QString text;
        if (splitNumbered(item, &number, &text))
            setStep(number, text, 0);
        else
            setStep(counter, item, 0);
        // Numbered items advance the counter too: "A", "5|B", "C" land in steps 1, 5 and 3. Empty
        // items do not count.
        ++counter;
    }
}

void ProgressWidget::ResponseTodoList(qint16 iStatus, QStringList todoList)
{
    Q_UNUSED(iStatus)
    heardFromServer();
    fillTodoList(todoList);
}

void ProgressWidget::StatusUpdateStationXML(qint16 iStatus, QString message, qint16 iCompressie,
                                            QByteArray statusList)
{
    heardFromServer();
    // Failure marks the known steps first, so a status list in the same report can still correct
    // single steps. m_succeeded is left alone.
    if (iStatus == finalFailure) {
        for (int step = 1; step <= m_ui->tableWidget->rowCount(); ++step)
            updateStatus(step, statusError);
        m_ui->pbOk->setEnabled(true);
    }
    if (!message.isEmpty())
        addStatusText(message);
    // Has to run before hasFailedStep() below: "1|1;2|2" marks step 1 as done and step 2 as
    // failed, so even a final status of 0 then leaves m_succeeded false.
    if (!statusList.isEmpty()) {
        const QByteArray bytes = wire::unpackPayload(iCompressie, statusList);
        const QStringList parts = QString::fromLatin1(bytes).split(QLatin1Char(';'));
        for (const QString &part : parts) {
            int step = 0;
            QString status;
            if (splitNumbered(part, &step, &status))
                updateStatus(step, status.toInt());
        }
    }
    if (iStatus != finalSuccess)
        return;
    m_ui->pbOk->setEnabled(true);
    // An end that reports a failed step stored less than was sent: the edits stay unsent.
    m_succeeded = !hasFailedStep();
    if (!m_succeeded)
        addStatusText(tr("The server reports steps that failed: not everything was stored."));
}

bool ProgressWidget::hasFailedStep() const
{
    const QTableWidget *table = m_ui->tableWidget;
    for (int row = 0; row < table->rowCount(); ++row) {
        const QTableWidgetItem *cell = table->item(row, 1);
        // Rows skipped by the step numbering have no cell and count as not failed.
        if (cell && cell->data(Qt::UserRole).toInt() == statusError)
            return true;
    }
    return false;
}

void ProgressWidget::heardFromServer()
{
    m_lastHeardMs = Clock::instance().monotonicMs();
}

void ProgressWidget::checkLink()
{
    // Also keeps the message from being repeated, as the timer goes on ticking after Ok is
    // enabled.
    if (isFinished())
        return;
    const bool linkGone = !m_relay || !m_relay->isConnected();
    // Exactly 30000 ms of silence is still accepted; the wait ends above that.
    const bool silent = Clock::instance().monotonicMs() - m_lastHeardMs > silenceLimitMs;
    if (!linkGone && !silent)
        return;
    addStatusText(linkGone ? tr("The connection to the server was lost.")
                           : tr("The server has not reported for 30 seconds."));
    // Ends the wait without touching m_succeeded; a final report arriving later is still
    // processed.
    m_ui->pbOk->setEnabled(true);
}

} // namespace konfex
