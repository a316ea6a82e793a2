// Copyright (c) Vistrel developers
#pragma once
#include <QByteArray>
#include <QIODevice>

/// A sequential device that tests fill piece by piece, as a socket would be filled.
class ByteFeed : public QIODevice
{
    Q_OBJECT
public:
    explicit ByteFeed(QObject *parent = nullptr);

    /// Appends bytes as if they had just arrived.
    void feed(const QByteArray &bytes);
    bool isSequential() const override { return true; }
    qint64 bytesAvailable() const override;

protected:
    qint64 readData(char *data, qint64 maxSize) override;
    qint64 writeData(const char *data, qint64 maxSize) override;

private:
    QByteArray m_bytes;
    qint64 m_position = 0;
};
