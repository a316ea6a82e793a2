// Copyright (c) Vistrel developers
#include "requestcheck.h"
#include "fakeserver.h"

#include "wire/fieldtype.h"
#include "wire/framewriter.h"

#include <QMetaMethod>
#include <QMetaObject>
#include <QObject>
#include <QTest>
#include <QtEndian>

#include <algorithm>

namespace fake {

namespace {

/// Reads a request frame by hand.
class WireDecoder
{
public:
    // Keeps its own handle on the frame, so the caller's array may change. Reading starts at
    // offset 0, the length field, and each successful read moves the position on, so values must
    // be asked for in wire order.
    explicit WireDecoder(const QByteArray &frame)
        : m_bytes(frame)
    {}

    bool failed() const { return m_failed; }
    bool atEnd() const { return m_pos == m_bytes.size(); }
    int position() const { return m_pos; }

    qint64 int64() { return qint64(number<quint64>()); }
    quint16 uint16() { return number<quint16>(); }

    // Takes the same five type names that frameOf() writes. Any other name raises the failure
    // flag, just as data that runs out does.
    QVariant field(const QByteArray &type)
    {
        if (type == "qint16")
            return QVariant::fromValue(qint16(uint16()));
        if (type == "quint16")
            return QVariant::fromValue(uint16());
        if (type == "QString")
            return string();
        if (type == "QByteArray")
            return byteArray();
        if (type == "QStringList") {
            QStringList strings;
            const quint32 count = number<quint32>();
            // Testing the failure flag here ends the loop at the first string that cannot be read.
            // A damaged count of 4,000,000,000 would otherwise append that many empty strings.
            for (quint32 i = 0; i < count && !m_failed; ++i)
                strings.append(string());
            return strings;
        }
        m_failed = true;
        return {};
    }

private:
    // This length stands for a null value with no data behind it, unlike length 0, which is an
    // empty one.
    static constexpr quint32 nullMarker = 0xFFFFFFFF;

    template<typename T>
    T number()
    {
        // Once a read has failed, every later one fails too and the position stays put, so callers
        // may check once after several reads. With 10 bytes and the position at 8, a quint16 still
        // fits but a quint32 fails.
        if (m_failed || m_bytes.size() - m_pos < int(sizeof(T))) {
            m_failed = true;
            return 0;
        }
        const T value = qFromBigEndian<T>(m_bytes.constData() + m_pos);
        m_pos += int(sizeof(T));
        return value;
    }

    QByteArray raw(quint32 size)
    {
        // The position never passes the end, so the remainder is not negative and the cast keeps
        // its value. Comparing unsigned rejects a size above the int range before int(size) could
        // turn negative.
        if (m_failed || quint32(m_bytes.size() - m_pos) < size) {
            m_failed = true;
            return {};
        }
        const QByteArray part = m_bytes.mid(m_pos, int(size));
        m_pos += int(size);
        return part;
    }

    QString string()
    {
        const quint32 size = number<quint32>();
        // Must come before the parity test: the marker is an odd number and would count as a
        // failure.
        if (size == nullMarker)
            return {};
        // The size counts bytes, two for each UTF-16 unit: "ab" has size 4, followed by 00 61 00
        // 62. An odd size sets the flag first, so raw() then returns nothing.
        if (size % 2 != 0)
            m_failed = true;
        const QByteArray units = raw(size);
        QString text;
        for (int i = 0; i + 1 < units.size(); i += 2)
            text.append(QChar(qFromBigEndian<quint16>(units.constData() + i)));
        return text;
    }

    QVariant byteArray()
    {
        const quint32 size = number<quint32>();
        return size == nullMarker ? QByteArray() : raw(size);
    }

    QByteArray m_bytes;
    int m_pos = 0;
    bool m_failed = false;
};

// Text for failure messages only. Lists and byte arrays get their own form, because toString()
// gives nothing for a list of several strings and bytes need not be printable.
QString describe(const QVariant &value)
{
    if (value.userType() == QMetaType::QStringList)
        return QLatin1Char('[') + value.toStringList().join(QLatin1Char(',')) + QLatin1Char(']');
    if (value.userType() == QMetaType::QByteArray)
        return QString::fromLatin1(value.toByteArray().toHex());
    return value.toString();
}

} // namespace

// The slot name doubles as the row's tag. A slot that needs several rows is better told apart with
// written(), which takes a tag of its own.
RequestRow asGiven(const char *slot, quint16 number, const Fields &arguments)
{
    return {slot, slot, arguments, {{number, arguments}}};
}

RequestRow written(const char *tag, const char *slot, const Fields &arguments, quint16 number,
                   const Fields &fields)
{
    return {tag, slot, arguments, {{number, fields}}};
}

Field i16(qint16 value)
{
    return {"qint16", QVariant::fromValue(value)};
}

Field u16(quint16 value)
{
    return {"quint16", QVariant::fromValue(value)};
}

Field str(const QString &value)
{
    return {"QString", value};
}

Field bytes(const QByteArray &value)
{
    return {"QByteArray", value};
}

Field list(const QStringList &value)
{
    return {"QStringList", value};
}

bool invokeQueued(QObject *target, const QByteArray &slot, const Fields &arguments)
{
    constexpr int maxArguments = 10;
    if (arguments.size() > maxArguments)
        return false;
    QGenericArgument a[maxArguments];
    // Each QGenericArgument holds bare pointers into the arguments. That is enough, since a queued
    // call copies the values before invokeMethod() returns. Entries left unfilled have no name and
    // end the argument list.
    for (int i = 0; i < arguments.size(); ++i)
        a[i] =
            QGenericArgument(arguments.at(i).type.constData(), arguments.at(i).value.constData());
    // True means that the call was posted; the slot runs later, when the target's thread handles
    // its events.
    return QMetaObject::invokeMethod(target, slot.constData(), Qt::QueuedConnection, a[0], a[1],
                                     a[2], a[3], a[4], a[5], a[6], a[7], a[8], a[9]);
}

// Going from name to type id and back replaces aliases: slot "f" with a qint16 and a QString gives
// "f(short,QString)", and without arguments "f()".
QByteArray signatureOf(const QByteArray &slot, const Fields &arguments)
{
    QByteArrayList types;
    for (const Field &argument : arguments)
        types.append(QMetaType::typeName(QMetaType::type(argument.type.constData())));
    return slot + '(' + types.join(',') + ')';
}

QStringList publicSlotsNotIn(const QMetaObject &meta, const QSet<QByteArray> &signatures)
{
    QStringList missing;
    // Starting at the offset leaves out inherited slots such as deleteLater().
    for (int i = meta.methodOffset(); i < meta.methodCount(); ++i) {
        const QMetaMethod method = meta.method(i);
        // A slot with default arguments is listed once for each way to call it, so each shorter
        // signature has to be in the set as well.
        if (method.methodType() == QMetaMethod::Slot && method.access() == QMetaMethod::Public &&
            !signatures.contains(method.methodSignature()))
            missing.append(QString::fromLatin1(method.methodSignature()));
    }
    return missing;
}

QString compareFrame(const QByteArray &frame, const Frame &expected)
{
    WireDecoder decoder(frame);
    const qint64 length = decoder.int64();
    // The length counts the bytes behind the length field: a message number and one quint16 field
    // make it 4.
    if (length != frame.size() - wire::lengthFieldSize)
        return QStringLiteral("length field %1 for %2 bytes").arg(length).arg(frame.size());
    const quint16 number = decoder.uint16();
    if (number != expected.number)
        return QStringLiteral("message %1, expected %2").arg(number).arg(expected.number);
    for (int i = 0; i < expected.fields.size(); ++i) {
        const Field &field = expected.fields.at(i);
        const QVariant actual = decoder.field(field.type);
        // Checked before the values are compared, because a failed read returns zero or empty,
        // which could equal an expected u16(0).
        if (decoder.failed())
            return QStringLiteral("field %1 (%2) cut short").arg(i).arg(QLatin1String(field.type));
        if (actual != field.value)
            return QStringLiteral("field %1 (%2) is %3, expected %4")
                .arg(i)
                .arg(QLatin1String(field.type), describe(actual), describe(field.value));
    }
    // Catches an extra field at the end, which the length check accepts because the length covers
    // it too.
    if (!decoder.atEnd())
        return QStringLiteral("%1 bytes left after the fields")
            .arg(frame.size() - decoder.position());
    return {};
}

QString compareFrames(const QList<ReceivedRequest> &received, const Frames &expected)
{
    // Equal sizes also keep the index below valid for both lists.
    if (received.size() != expected.size())
        return QStringLiteral("%1 frames, expected %2").arg(received.size()).arg(expected.size());
    for (int i = 0; i < expected.size(); ++i) {
        const QString difference = compareFrame(received.at(i).frame, expected.at(i));
        if (!difference.isEmpty())
            return QStringLiteral("frame %1: ").arg(i) + difference;
    }
    return {};
}

void addRequestRows(const QVector<RequestRow> &catalogue)
{
    QTest::addColumn<QByteArray>("slot");
    QTest::addColumn<Fields>("arguments");
    QTest::addColumn<Frames>("frames");
    // The values must be streamed in the order of the columns above, with exactly their types, or
    // Qt Test stops the run.
    for (const RequestRow &row : catalogue)
        QTest::newRow(row.tag) << row.slot << row.arguments << row.frames;
}

QSet<QByteArray> signaturesOf(const QVector<RequestRow> &catalogue)
{
    QSet<QByteArray> signatures;
    // Rows that call the same slot with the same types fall together here. The result suits
    // publicSlotsNotIn(), which compares spellings.
    for (const RequestRow &row : catalogue)
        signatures.insert(signatureOf(row.slot, row.arguments));
    return signatures;
}

QList<quint16> numbersOf(const QVector<AnswerSample> &samples)
{
    QSet<quint16> numbers;
    for (const AnswerSample &sample : samples)
        numbers.insert(sample.number);
    // A QSet has no fixed order, so the numbers are sorted to compare reliably with a written
    // list.
    QList<quint16> sorted = numbers.values();
    std::sort(sorted.begin(), sorted.end());
    return sorted;
}

QByteArray frameOf(const Frame &frame)
{
    wire::FrameWriter writer(frame.number);
    for (const Field &field : frame.fields) {
        // The C++ type handed to the writer selects how the field is encoded, so each name needs
        // its own branch. An unknown name aborts the test program rather than sending a frame that
        // lacks a field.
        if (field.type == "qint16")
            writer << field.value.value<qint16>();
        else if (field.type == "quint16")
            writer << field.value.value<quint16>();
        else if (field.type == "QString")
            writer << field.value.toString();
        else if (field.type == "QByteArray")
            writer << field.value.toByteArray();
        else if (field.type == "QStringList")
            writer << field.value.toStringList();
        else
            qFatal("no wire type %s", field.type.constData());
    }
    return writer.finish();
}

} // namespace fake
