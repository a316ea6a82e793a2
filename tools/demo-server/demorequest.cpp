// Copyright (c) Vistrel developers
#include "demorequest.h"

#include "wire/fieldtype.h"

namespace {

// Reads the fields of a request for the demo server's answers and keeps a readable copy of them
// for one log line. Each reading call of DemoRequestReader first lets wire::FrameReader take the
// value, then notes it, with the number of bytes still unread, under the reader's own slot in the
// DemoRequestTrace. Several readers may start over on the same request, so text() picks the one
// that noted the most fields. The trace is shared by pointer and must outlive its readers; a
// reader without one still reads but notes nothing.
constexpr int requestNumberSize = 2;
/// Texts longer than this are cut in the log; the rest is counted.
constexpr int loggedTextLength = 80;
/// The items of a list the log shows; the others are counted.
constexpr int loggedListItems = 12;

QString loggedText(const QString &text)
{
    QString shown = text.left(loggedTextLength);
    for (QChar &character : shown) {
        // A line break in a text from the network would split the log line, so control characters
        // turn into blanks.
        if (character.category() == QChar::Other_Control)
            character = QLatin1Char(' ');
    }
    shown = QLatin1Char('"') + shown + QLatin1Char('"');
    if (text.size() > loggedTextLength)
        shown += QStringLiteral("... (%1 characters)").arg(text.size());
    return shown;
}

} // namespace

DemoRequestReader::DemoRequestReader(const char *data, qint64 size, DemoRequestTrace *trace)
    : wire::FrameReader(data, size)
    , m_trace(trace)
    , m_slot(trace ? trace->addReader() : -1)
{}

void DemoRequestReader::note(const QString &field)
{
    // remaining() is taken after the base class has read the field, so a reader's last note tells
    // how much it left behind.
    if (m_trace)
        m_trace->note(m_slot, field, remaining());
}

qint16 DemoRequestReader::readInt16()
{
    const qint16 value = wire::FrameReader::readInt16();
    note(QString::number(value));
    return value;
}

quint16 DemoRequestReader::readUInt16()
{
    const quint16 value = wire::FrameReader::readUInt16();
    note(QString::number(value));
    return value;
}

QString DemoRequestReader::readString()
{
    const QString value = wire::FrameReader::readString();
    if (m_trace && m_trace->secretTexts())
        note(QStringLiteral("<%1 characters, not logged>").arg(value.size()));
    else
        note(loggedText(value));
    return value;
}

QByteArray DemoRequestReader::readByteArray()
{
    const QByteArray value = wire::FrameReader::readByteArray();
    // Payloads may hold passwords (station lines, settings): only their size is logged.
    note(QStringLiteral("<%1 bytes>").arg(value.size()));
    return value;
}

QStringList DemoRequestReader::readStringList()
{
    const QStringList value = wire::FrameReader::readStringList();
    QStringList shown;
    if (m_trace && m_trace->secretTexts()) {
        shown << QStringLiteral("<not logged>");
    } else {
        for (const QString &item : value.mid(0, loggedListItems))
            shown << loggedText(item);
        // With 15 items the log shows 12 and then "... 3 more"; the count in front still says 15.
        if (value.size() > loggedListItems)
            shown << QStringLiteral("... %1 more").arg(value.size() - loggedListItems);
    }
    note(QStringLiteral("[%1 items: %2]").arg(value.size()).arg(shown.join(QStringLiteral(", "))));
    return value;
}

int DemoRequestTrace::addReader()
{
    m_readings.append(Reading());
    return m_readings.size() - 1;
}

void DemoRequestTrace::note(int slot, const QString &field, qint64 remaining)
{
    if (slot < 0 || slot >= m_readings.size())
        return;
    m_readings[slot].fields << field;
    m_readings[slot].remaining = remaining;
}

QString DemoRequestTrace::text(qint64 size) const
{
    const Reading *most = nullptr;
    for (const Reading &reading : m_readings) {
        // The strict comparison keeps the first reader when two noted equally many fields.
        if (!most || reading.fields.size() > most->fields.size())
            most = &reading;
    }
    if (!most || most->fields.isEmpty())
        return size > 0 ? QStringLiteral("%1 bytes not read").arg(size) : QString();
    QString text = most->fields.join(QStringLiteral(", "));
    if (most->remaining > 0)
        text += QStringLiteral(" and %1 bytes not read").arg(most->remaining);
    return text;
}

DemoRequestReader DemoRequest::reader() const
{
    // A frame shorter than its length field and number gives a reader of size 0, not a negative
    // one.
    const int offset = wire::lengthFieldSize + requestNumberSize;
    return DemoRequestReader(frame.constData() + offset, qMax(0, frame.size() - offset), m_trace);
}
