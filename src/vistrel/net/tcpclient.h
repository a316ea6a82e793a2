// Copyright (c) Vistrel developers
#pragma once
#include "net/responsedispatcher.h"

#include <QAbstractSocket>
#include <QHash>
#include <QObject>
#include <QPointer>
#include <QRandomGenerator>

class QTcpSocket;
class QWidget;

/// The operator display's one connection to the server: owns the socket, writes every request
/// as one frame, and routes every answer by its widget reference to the window that asked.
/// It never reconnects by itself; its owner reacts to the three connection signals.
class TcpClient : public QObject
{
    Q_OBJECT
public:
    /// dataStore receives the tag answers by slot name and is not owned; parent (the main
    /// window) receives the progress calls and the server's messages.
    explicit TcpClient(QObject *dataStore, QObject *parent = nullptr);
    ~TcpClient() override;

    void connectToServer(const QString &host, quint16 port);
    void disconnectFromServer();
    /// True from the start of a connection attempt until the socket is unconnected again.
    bool isConnected() const;

    /// Hands out a reference from 1 to 32767 that no live window holds; -1 when all are taken.
    qint16 registerWidget(QObject *widget);
    void unregisterWidget(qint16 widgetRef);
    /// The window registered under the reference; null when none, or when it was destroyed.
    QObject *widget(qint16 widgetRef) const;
    /// True while the reference is registered, even if its window has been destroyed since.
    bool isRegistered(qint16 widgetRef) const { return m_registry.contains(widgetRef); }
    int registeredCount() const { return m_registry.size(); }

    QObject *dataStore() const { return m_dataStore; }
    QString serverAddress() const { return m_serverAddress; }
    quint16 serverPort() const { return m_serverPort; }

    /// Writes one complete frame; dropped when there is no open connection.
    void sendFrame(const QByteArray &frame);

signals:
    void connectedToServer();
    void disconnectedFromServer();
    void connectionError(QAbstractSocket::SocketError errorcode);

public slots:
    void requestNoParams(quint16 messageNr, qint16 widgetRef);
    void requestQInt(quint16 messageNr, qint16 widgetRef, qint16 iCompressie);
    void sendQIntQString(quint16 messageNr, qint16 widgetRef, qint16 iWhat,
                         const QString &toUpdate);
    void sendQIntQByteArray(quint16 messageNr, qint16 widgetRef, qint16 iCompressie,
                            const QByteArray &baOut);
    void requestQIntQIntQStringList(quint16 messageNr, qint16 widgetRef, qint16 iCompressie,
                                    const QStringList &actionList);

private slots:
    void connectEvent();
    void disconnectEvent();
    void connectionErrorEvent(QAbstractSocket::SocketError errorcode);
    void stateChangedEvent(QAbstractSocket::SocketState state);
    void updateTableWidget();

private:
    friend class ResponseDispatcher;
    void dropConnection();
    void releaseSocket();

    QTcpSocket *m_socket = nullptr;
    QString m_serverAddress;
    quint16 m_serverPort = 0;
    bool m_endReported = false;
    QPointer<QObject> m_dataStore;
    QHash<qint16, QPointer<QObject>> m_registry;
    QRandomGenerator m_random;
    ResponseDispatcher m_dispatcher;
};
