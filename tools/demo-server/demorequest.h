// Copyright (c) Vistrel developers
#pragma once
#include "fakeserver.h"
#include "wire/framereader.h"

#include <QStringList>
#include <QVector>

class DemoRequestTrace;

/// A request's fields read as wire::FrameReader reads them, each field also noted in the trace
/// of the request, so that the server's log shows what arrived in the very order and types the
/// answer read it: no second description of each request's layout to keep in step.
class DemoRequestReader : public wire::FrameReader
{
public:
    DemoRequestReader(const char *data, qint64 size, DemoRequestTrace *trace);

    // These hide the base class's readers on purpose: a handler holds this type.
    qint16 readInt16();
    quint16 readUInt16();
    QString readString();
    QByteArray readByteArray();
    QStringList readStringList();

private:
    void note(const QString &field);

    DemoRequestTrace *m_trace = nullptr;
    int m_slot = -1;
};

/// What the handlers of one request read from it, for one line of the server's log: numbers,
/// texts (cut short), list lengths and payload sizes; the texts of requests that carry
/// credentials or enciphered records only as their length.
class DemoRequestTrace
{
public:
    explicit DemoRequestTrace(bool secretTexts)
        : m_secretTexts(secretTexts)
    {}

    bool secretTexts() const { return m_secretTexts; }
    /// A new reader's place; readers of one request are noted apart, the one that read most is
    /// what the log shows.
    int addReader();
    void note(int slot, const QString &field, qint64 remaining);
    /// The fields, ", "-separated, then what no reader took; empty when nothing was read.
    QString text(qint64 size) const;

private:
    struct Reading
    {
        QStringList fields;
        qint64 remaining = -1;
    };
    QVector<Reading> m_readings;
    bool m_secretTexts = false;
};

/// One request as the demo server's answers see it: the fake server's record of it, with a
/// reader that notes what it reads.
class DemoRequest : public fake::ReceivedRequest
{
public:
    DemoRequest(const fake::ReceivedRequest &request, DemoRequestTrace *trace)
        : fake::ReceivedRequest(request)
        , m_trace(trace)
    {}

    DemoRequestReader reader() const;

private:
    DemoRequestTrace *m_trace = nullptr;
};
