// Copyright (c) Vistrel developers
#pragma once
#include "demonetwork.h"
#include "fakeserver.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QTimer>

class QTcpSocket;

/// A stand-in for the server for demonstrations on one machine: listens on loopback, logs the
/// demo users on, answers the requests of the log-on road and the station tree, answers tag
/// subscriptions and pushes the changes of its sample network to every logged-on connection.
class DemoServer : public QObject
{
    Q_OBJECT
public:
    /// The operator display's default server port.
    static constexpr quint16 defaultPort = 6178;
    /// How often the sample network moves and its changes are pushed (milliseconds).
    static constexpr int stepIntervalMs = 3000;

    explicit DemoServer(QObject *parent = nullptr);

    /// Listens on 127.0.0.1; port 0 picks a free one.
    bool listen(quint16 port = defaultPort);
    quint16 port() const { return m_server.port(); }
    const DemoNetwork &network() const { return m_network; }
    /// Moves the network one step and pushes what changed (the timer calls it).
    void step();

private:
    QList<QByteArray> logOn(const fake::ReceivedRequest &request);
    bool isLoggedOn(const QTcpSocket *connection) const;
    /// Adds a rule whose answers only a logged-on connection receives.
    void answerLoggedOn(quint16 number,
                        std::function<QList<QByteArray>(const fake::ReceivedRequest &)> answer);

    fake::FakeServer m_server;
    DemoNetwork m_network;
    QTimer m_steps;
    QList<QPointer<QTcpSocket>> m_loggedOn;
};
