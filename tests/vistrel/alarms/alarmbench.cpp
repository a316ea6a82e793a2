// Copyright (c) Vistrel developers
#include "alarmbench.h"

#include "displaylinkbench.h"
#include "net/tcpclient.h"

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

void AlarmHost::OpenPicture(const QString &picture)
{
    record(QStringLiteral("OpenPicture"), {picture});
}

void AlarmHost::OpenAlarmList()
{
    record(QStringLiteral("OpenAlarmList"), {});
}

void AlarmHost::sendSetpoint(const QStringList &sendList, int privilege, int station)
{
    record(QStringLiteral("sendSetpoint"),
           {sendList.join(QLatin1Char(';')), QString::number(privilege), QString::number(station)});
}

AlarmBench::AlarmBench()
    : client(new TcpClient(&store, &host))
{
    server.listen();
}

AlarmBench::~AlarmBench() = default;

bool AlarmBench::connectLink()
{
    return displaylinkbench::connectLink(client, server);
}

bool AlarmBench::sync()
{
    return displaylinkbench::sync(client, server);
}

void AlarmBench::addStation(int number, const QString &name, int referenceNumber,
                            const QString &group)
{
    StationEntry entry;
    entry.setNumber(QString::number(number));
    entry.setName(name);
    entry.setReferenceNumber(referenceNumber);
    entry.setGroups(group);
    store.setStation(QString::number(number), entry);
}

void AlarmBench::logOn(const QMap<int, int> &privileges)
{
    displaylinkbench::logOn(store, privileges);
}
