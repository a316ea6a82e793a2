// Copyright (c) Vistrel developers
#pragma once
#include <QByteArray>
#include <QObject>
#include <QStringList>
#include <QTcpServer>

class QTcpSocket;

/// A loopback HTTP server that answers every request with one document and records the
/// target (path and query) of each request.
class DocumentServer : public QObject
{
    Q_OBJECT
public:
    explicit DocumentServer(const QByteArray &document, QObject *parent = nullptr);

    /// "http://127.0.0.1:<port>".
    QString base() const;
    QStringList targets() const { return m_targets; }

private:
    void read(QTcpSocket *socket);

    QTcpServer m_server;
    QByteArray m_document;
    QStringList m_targets;
};
