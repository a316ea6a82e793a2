// Copyright (c) Vistrel developers
#pragma once
#include "calllog.h"
#include "core/clock.h"
#include "data/dbmemory.h"
#include "displaylinkbench.h"
#include "fakeserver.h"
#include "net/tcpclient.h"
#include "testtext.h"
#include "wire/framereader.h"
#include "wire/framewriter.h"

#include <QDateTime>
#include <QStringList>
#include <QWidget>

#include <initializer_list>

/// A graph's owner window that records the calls it receives by name, as
/// "slot:argument,argument"; subclasses declare the slots the graph calls.
class CallRecordingWidget : public QWidget
{
public:
    explicit CallRecordingWidget(CallLog *log)
        : m_log(log)
    {}

protected:
    CallLog *callLog() const { return m_log; }
    void record(const char *slot, const QStringList &arguments)
    {
        m_log->append(QLatin1String(slot) + QLatin1Char(':') + arguments.join(QLatin1Char(',')));
    }

private:
    CallLog *m_log;
};

/// Adds a station with its trends (its second list) to the store.
inline void addTrendStation(DBMemory &store, const char *key, int reference, const char *name,
                            const QStringList &trends = {})
{
    StationEntry station;
    station.setNumber(s(key));
    station.setReferenceNumber(reference);
    station.setName(s(name));
    for (const QString &trend : trends)
        station.appendToSecondList(trend);
    store.setStation(s(key), station);
}

/// A server link to a scripted server that leaves the requests `unanswered` without answer, a
/// data store with user 7 and a clock fixed at `now`, for a trend graph under test.
class GraphLinkBench
{
public:
    GraphLinkBench(const QDateTime &now, std::initializer_list<quint16> unanswered)
        : clock(now)
        , client(new TcpClient(&store, &mainWindow))
    {
        server.listen();
        for (const quint16 number : unanswered)
            server.respondTo(number,
                             [](const fake::ReceivedRequest &) { return QList<QByteArray>(); });
        store.user().setId(7);
    }
    void addStation(const char *key, int reference, const char *name,
                    const QStringList &trends = {})
    {
        addTrendStation(store, key, reference, name, trends);
    }
    bool connectLink() { return displaylinkbench::connectLink(client, server); }
    bool sync() { return displaylinkbench::sync(client, server); }
    /// Answers every end marker, as the server does after the data answers before it.
    void answerEndMarkers()
    {
        server.respondTo(215, [](const fake::ReceivedRequest &request) {
            return QList<QByteArray>{wire::FrameWriter::frame(215, request.reader().readInt16())};
        });
    }
    void ignoreEndMarkers()
    {
        server.respondTo(215, [](const fake::ReceivedRequest &) { return QList<QByteArray>(); });
    }

    FixedClock clock;
    CallLog log;
    fake::FakeServer server;
    DBMemory store;
    QObject mainWindow;
    TcpClient *client; ///< owned by the main window double
};
