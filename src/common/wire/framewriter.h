// Copyright (c) Vistrel developers
#pragma once
#include <QByteArray>
#include <QDataStream>
#include <QString>
#include <QStringList>

namespace wire {

/// Builds one frame: a qint64 length, the message number, then the fields in the order given.
/// Only the wire's own types are accepted, so that an int can never slip in as four bytes.
class FrameWriter
{
public:
    explicit FrameWriter(quint16 messageNumber);

    FrameWriter &operator<<(qint16 value);
    FrameWriter &operator<<(quint16 value);
    FrameWriter &operator<<(const QString &value);
    FrameWriter &operator<<(const QByteArray &value);
    FrameWriter &operator<<(const QStringList &value);
    template<typename T>
    FrameWriter &operator<<(const T &) = delete;

    /// Writes the length over its placeholder and hands out the frame; the writer is spent.
    QByteArray finish();

    /// One-call form: frame(170, qint16(1234)).
    template<typename... Fields>
    static QByteArray frame(quint16 messageNumber, const Fields &...fields)
    {
        FrameWriter writer(messageNumber);
        ((writer << fields), ...);
        return writer.finish();
    }

private:
    QByteArray m_bytes;
    QDataStream m_stream;
};

} // namespace wire
