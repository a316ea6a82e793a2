// Copyright (c) Vistrel developers
// The logbook window: writing, changing and deleting entries, export and print.
#include "events/logboekwidget.h"

#include "core/clock.h"
#include "data/dbmemory.h"
#include "data/numberfilterproxymodel.h"
#include "events/clientlists.h"
#include "events/logbookmodel.h"
#include "events/logentry.h"
#include "events/logging.h"
#include "ui/prompter.h"
#include "ui/qmymessagebox.h"
#include "ui_logboekwidget.h"
#include "wire/compression.h"


namespace {

/// Answer 251's action.
constexpr quint16 newEntryAction = 1;
constexpr quint16 changedEntryAction = 2;
const QString entryStampFormat = QStringLiteral("yyyyMMddHHmmss");

} // namespace

// Common path of new and changed entries. Nothing in the model changes here: the row is added or
// altered in responseSendLogboekEntry, when the server has answered. Without a link or a memory
// the entry is dropped silently.
void LogboekWidget::sendEntry(const QString &reference, const QString &month, quint16 action,
                              const QString &entryText)
{
    if (!m_registration.client() || !m_memory)
        return;
    const QByteArray plain = entryText.toLatin1();
    const qint16 level = m_compression;
    // Level 0 sends the bare bytes, without the length header and zlib wrapping that qCompress
    // would add even at level 0. The level travels with the payload, so that the two can be
    // matched.
    const QByteArray payload = level == 0 ? plain : qCompress(plain, level);
    const quint16 userId = m_memory->userId();
    qCInfo(lcEventList) << "sending logbook entry" << reference << "action" << action;
    m_registration.request(
        [userId, reference, month, action, level, payload](TcpClient &client, qint16 widgetRef) {
            client.updateLogboekEntry(widgetRef, userId, reference, month, action, level, payload);
        });
    // Asked after the entry has been sent, as the entry may have brought in a new category.
    requestCategories();
}

void LogboekWidget::newEntry()
{
    if (!m_memory)
        return;
    // One reading of the clock serves the reference, the shown date and the month, so they agree
    // even when the dialog stays open past midnight. At 08:15:00 on 5 March 2024 user op1 gets the
    // reference 20240305081500_op1 and the month 202403.
    const QDateTime now = Clock::instance().now();
    const QString user = m_memory->user().name();
    const QString reference = now.toString(entryStampFormat) + QLatin1Char('_') + user;
    const std::optional<QString> text = acceptedEntryText(
        new LogEntry(this, m_memory, true, now.toString(QStringLiteral("dd-MM-yyyy")),
                     now.toString(QStringLiteral("HH:mm:ss")), QString(), QString(), user,
                     QString(), &m_categories));
    // No text can also mean that the window is gone, so no member may be read before this return.
    if (!text)
        return;
    // The menu action was enabled or not when the window was built; this asks for the right as it
    // is now, after the dialog.
    if (!mayWrite()) {
        qCWarning(lcEventList) << "logbook entry not sent: no write right on the logbook";
        return;
    }
    sendEntry(reference, now.toString(QStringLiteral("yyyyMM")), newEntryAction, *text);
}

std::optional<QString> LogboekWidget::acceptedEntryText(LogEntry *entryDialog)
{
    // The dialog's event loop can destroy the window or the dialog, so both are watched. When
    // either is gone, what remains of the dialog is deleted and no member is touched.
    const QPointer<LogboekWidget> alive(this);
    const QPointer<LogEntry> dialog = entryDialog;
    const int result = Prompter::instance().exec(*dialog);
    if (!alive || !dialog) {
        delete dialog;
        return std::nullopt;
    }
    // The text is copied out before the dialog is deleted; it is discarded when the result is not
    // Accepted.
    const QString text = dialog->entryText();
    delete dialog;
    if (result != QDialog::Accepted)
        return std::nullopt;
    return text;
}

void LogboekWidget::editLogEntry(const QModelIndex &idx)
{
    const int row = sourceRow(idx);
    if (row < 0)
        return;
    // A copy, since the rows can change while the dialog is open.
    const LogbookRow entry = m_model->row(row);
    // An entry without a reference cannot be named to the server, so no dialog opens for it.
    if (entry.reference.isEmpty())
        return;
    const QString shown = entry.stamp.displayText();
    // Splits "05-03-2024 08:15:00" into date and time at the first blank. With no blank, or one at
    // the very start, both stay empty.
    const int blank = shown.indexOf(QLatin1Char(' '));
    const QString date = blank >= 1 ? shown.left(blank) : QString();
    const QString time = blank >= 1 ? shown.mid(blank + 1) : QString();
    const std::optional<QString> text =
        acceptedEntryText(new LogEntry(this, m_memory, mayWrite(), date, time, entry.category,
                                       entry.station, entry.user, entry.text, &m_categories));
    // Without the right the dialog still opens, but its text goes no further than this.
    if (!text || !mayWrite() || shown.isEmpty())
        return;
    // The month is that of the entry itself, not of today, so an older entry is still addressed
    // under its own month.
    sendEntry(entry.reference, LogbookModel::monthOfShownTime(shown), changedEntryAction, *text);
}

void LogboekWidget::logProperties()
{
    editLogEntry(contextPageIndex());
}

void LogboekWidget::deleteEntry()
{
    if (!contextIndex().isValid() || !mayWrite())
        return;
    // contextIndex() already gives a row of the source model, unlike the page index that
    // logProperties passes on for mapping.
    const LogbookRow &entry = m_model->row(contextIndex().row());
    const QString month = LogbookModel::monthOfShownTime(entry.stamp.displayText());
    if (entry.reference.isEmpty() || month.isEmpty() || !m_registration.client())
        return;
    // `m_memory` needs no test here: mayWrite() above is false without it.
    const quint16 userId = m_memory->userId();
    const QString reference = entry.reference;
    qCInfo(lcEventList) << "deleting logbook entry" << reference;
    // The row stays in the table until responseDeleteLogboekEntry hears that the server has
    // removed the entry.
    m_registration.request([userId, reference, month](TcpClient &client, qint16 widgetRef) {
        client.deleteLogboekEntry(widgetRef, userId, reference, month);
    });
    requestCategories();
}

void LogboekWidget::responseSendLogboekEntry(const QString &refNr, qint16 iStatus, quint16,
                                             qint16 iCompressie, const QByteArray &logEntry)
{
    // Every row of the loaded period, not only the page shown: the operator may have paged on.
    const QVector<int> rows = m_model->rowsOfReference(refNr);
    if (iStatus < 1) {
        if (rows.isEmpty())
            return;
        // The message describes the entry as the model holds it, which is its text from before the
        // refused change.
        const LogbookRow &entry = m_model->row(rows.first());
        const QString text = tr("ErrorCode: ") + QString::number(iStatus) +
                             QLatin1String("\n\n") + tr("Entry: ") + entry.text +
                             QLatin1Char('\n') + tr("Date/Time: ") + entry.stamp.displayText() +
                             QLatin1Char('\n');
        QMyMessageBox::critical(this, tr("Error in saving log entry"), text);
        return;
    }
    // The parts are stamp, user, category, station and note. In "20240305081500|op1||North|Pump
    // checked" the category is empty, which is allowed; stamp, user and note must be filled for
    // the entry to count as complete.
    const QStringList parts =
        QString::fromLatin1(wire::unpackPayload(iCompressie, logEntry)).split(QLatin1Char('|'));
    constexpr int entryFields = 5;
    if (parts.size() < entryFields)
        return;
    const QString &stamp = parts.at(0);
    const QString &user = parts.at(1);
    const QString &category = parts.at(2);
    const QString &station = parts.at(3);
    const QString &note = parts.at(4);
    const ListStamp confirmed = ListStamp::fromDigits(stamp);
    const bool complete = !stamp.isEmpty() && !user.isEmpty() && !note.isEmpty() &&
                          confirmed.isValid();
    if (!rows.isEmpty()) {
        for (const int row : rows) {
            // Several rows may share a reference, so the stamp picks the one that is meant.
            if (m_model->row(row).stamp.value() != confirmed.value())
                continue;
            if (complete)
                m_model->changeEntry(row, category, station, note);
            return;
        }
        // The reference is known but no row has this stamp: nothing is appended, so the answer
        // adds no second row under that reference.
        return;
    }
    if (!complete)
        return;
    // An unknown reference means an entry that the model does not hold yet, such as one just
    // written.
    m_model->appendRow(LogbookRow{confirmed, refNr, category, station, user, note});
}

void LogboekWidget::responseDeleteLogboekEntry(const QString &strRef, const QString &date,
                                               qint16 iStatus)
{
    QString kept;
    QString keptTime;
    const QVector<int> rows = m_model->rowsOfReference(strRef);
    for (const int row : rows) {
        const LogbookRow &entry = m_model->row(row);
        // `date` is compared with the month of the entry, so the reference and the month together
        // select the row.
        if (LogbookModel::monthOfShownTime(entry.stamp.displayText()) != date)
            continue;
        if (iStatus < 1) {
            kept = entry.text;
            keptTime = entry.stamp.displayText();
        } else {
            // Removing a row shifts those below it and ends the use of `entry`. The loop therefore
            // stops right after it, as the other numbers in `rows` may no longer fit.
            m_model->removeEntry(row);
        }
        break;
    }
    // A failure goes on to the message, with the text and time copied in the loop; they are empty
    // when no row matched.
    if (iStatus >= 1)
        return;
    const QString text = tr("ErrorCode: ") + QString::number(iStatus) + QLatin1String("\n\n") +
                         tr("Entry: ") + kept + QLatin1Char('\n') + tr("Date/Time: ") + keptTime +
                         QLatin1Char('\n');
    QMyMessageBox::critical(this, tr("Error in removing log entry"), text);
}

void LogboekWidget::exportLog()
{
    clientlists::exportRows(this, *m_ui->tableView, *m_filterModel,
                            tr("The logbook was not exported. %1"));
}

void LogboekWidget::printButtonClicked()
{
    // As with the export, the filtered rows are handed over and not the page on screen.
    clientlists::printRows(this, m_filterModel, tr("Log"));
}
