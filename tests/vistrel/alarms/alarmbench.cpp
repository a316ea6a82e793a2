// Copyright (c) Vistrel developers
#include "alarmbench.h"

#include "displaylinkbench.h"
#include "net/tcpclient.h"
#include "wire/framewriter.h"

#include <QCoreApplication>
#include <QTest>

// Turns each call on the alarm host into one line of a shared log, the slot name, a colon and the
// arguments joined by commas, so that a test can compare calls and their order as plain text:
// updateProgressBar(40) becomes "updateProgressBar:40". The bench works from the other end: it
// sends frames from the server and returns once the display's store has taken them in, after which
// the log can be read.
void AlarmHost::record(const QString &slot, const QStringList &arguments)
{
    m_log->append(slot + QLatin1Char(':') + arguments.join(QLatin1Char(',')));
}

void AlarmHost::initProgressBar(const QString &text, int percent)
{
    record(QStringLiteral("initProgressBar"), {text, QString::number(percent)});
}

void AlarmHost::updateProgressBar(int percent)
{
    record(QStringLiteral("updateProgressBar"), {QString::number(percent)});
}

void AlarmHost::openPicture(const QString &picture)
{
    record(QStringLiteral("OpenPicture"), {picture});
}

void AlarmHost::openAlarmList()
{
    // Without arguments the colon stays: the line is "OpenAlarmList:".
    record(QStringLiteral("OpenAlarmList"), {});
}

void AlarmHost::sendSetpoints(const QStringList &items, int privilege, int station)
{
    // Logged under the same name as the single setpoint, but with three fields: items "A|1" and
    // "B|2", privilege 3 and station 4 give "sendSetpoint:A|1;B|2,3,4".
    record(QStringLiteral("sendSetpoint"),
           {items.join(QLatin1Char(';')), QString::number(privilege), QString::number(station)});
}

void AlarmHost::sendSetpoint(const QString &tagRef, const QString &value, const QString &ackText,
                             const QString &min, const QString &max, int privilege, int station)
{
    record(QStringLiteral("sendSetpoint"), {tagRef + QLatin1Char('|') + value, ackText, min, max,
                                            QString::number(privilege), QString::number(station)});
}

void AlarmHost::startProgress(const QString &text, int percent)
{
    initProgressBar(text, percent);
}

void AlarmHost::updateProgress(int percent)
{
    updateProgressBar(percent);
}

void AlarmHost::showMessage(const QString &text, int kind)
{
    Messagebox(text, kind);
}

void AlarmHost::Messagebox(const QString &melding, int iSoort)
{
    record(QStringLiteral("Messagebox"), {melding, QString::number(iSoort)});
}

// Sends the frames with a marker value behind them and waits for that value in the store; as
// frames are read in order, the ones before it have then been read too. False when the marker does
// not arrive in time.
bool AlarmBench::deliver(const QList<QByteArray> &frames)
{
    const QString sentinel = QStringLiteral("BENCH.SENTINEL");
    const QString reference = QStringLiteral("BENCHSENTINEL");
    if (m_deliveries == 0) {
        store.addTag(sentinel);
        store.processSubscription(sentinel, reference, QStringLiteral("0"));
    }
    // Each delivery needs a new value, or the wait would end at once on the previous one. The
    // first changes the tag from "0" to "1".
    const QString count = QString::number(++m_deliveries);
    server.broadcast(frames + QList<QByteArray>{wire::FrameWriter::frame(
                                  106, QStringList{reference + QLatin1Char('|') + count +
                                                   QLatin1Char('|') + count + QLatin1Char('|') +
                                                   count})});
    const bool read = QTest::qWaitFor([&] { return store.getTagValue(sentinel) == count; });
    // Runs work that reading the frames has posted, so its effects are there when the caller
    // looks.
    QCoreApplication::sendPostedEvents();
    return read;
}

void AlarmBench::logOn(const QMap<int, int> &privileges)
{
    // Starts from an empty record, so nothing of an earlier user carries over into this log-on.
    store.user() = UserRecord();
    HostedLinkBench::logOn(privileges);
}

/// A list of texts (the build does not turn character strings into texts by itself).
QStringList strings(std::initializer_list<const char *> texts)
{
    QStringList list;
    for (const char *text : texts)
        list.append(QString::fromUtf8(text));
    return list;
}
