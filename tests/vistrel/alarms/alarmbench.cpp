// Copyright (c) Vistrel developers
#include "alarmbench.h"

#include "net/tcpclient.h"

#include <QCoreApplication>
#include <QSignalSpy>
#include <QTest>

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
    QSignalSpy connected(client, &TcpClient::connectedToServer);
    client->connectToServer(QStringLiteral("127.0.0.1"), server.port());
    return connected.wait();
}

bool AlarmBench::sync()
{
    constexpr quint16 marker = 112;
    QCoreApplication::sendPostedEvents();
    const int before = server.requests(marker).size();
    server.respondTo(marker, [](const fake::ReceivedRequest &) { return QList<QByteArray>(); });
    client->RequestStatusInfo(0);
    return QTest::qWaitFor([&] { return server.requests(marker).size() > before; });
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
    UserRecord &user = store.user();
    user.setId(5);
    user.setUserLevel(2);
    for (auto it = privileges.cbegin(); it != privileges.cend(); ++it)
        user.setPrivilege(it.key(), it.value());
}
