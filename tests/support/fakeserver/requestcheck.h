// Copyright (c) Vistrel developers
#pragma once
#include <QByteArray>
#include <QMetaType>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

struct QMetaObject;
class QObject;

// Checks of request catalogues: a slot is invoked by name as a window invokes it, and what the
// server received is decoded by hand, big-endian as the wire has it, so that the check does not
// lean on the codec the client writes with. The same typed fields build the answers a test
// sends.
namespace fake {

struct ReceivedRequest;

/// One typed value: a slot argument (the type name is what Q_ARG would carry) or a wire field.
struct Field
{
    QByteArray type;
    QVariant value;
};
using Fields = QVector<Field>;

/// A frame as the server should receive it.
struct Frame
{
    quint16 number = 0;
    Fields fields; ///< everything after the message number, the widget reference included
};
using Frames = QVector<Frame>;

/// One entry of a request catalogue: the slot, the arguments a window passes, the frames that
/// must go out.
struct RequestRow
{
    const char *tag;
    QByteArray slot;
    Fields arguments;
    Frames frames;
};

/// A message whose fields are the slot's arguments in the slot's order.
RequestRow asGiven(const char *slot, quint16 number, const Fields &arguments);
/// A message whose fields differ from the slot's arguments.
RequestRow written(const char *tag, const char *slot, const Fields &arguments, quint16 number,
                   const Fields &fields);

/// One answer as the server might send it, and every call it causes, in order.
struct AnswerSample
{
    const char *name;
    quint16 number;
    /// Routed answers get the receiving window's widget reference in front of these fields.
    bool routed;
    Fields fields;
    QStringList calls;
};

Field i16(qint16 value);
Field u16(quint16 value);
Field str(const QString &value);
Field bytes(const QByteArray &value);
Field list(const QStringList &value);

/// Invokes a slot by name with the arguments' exact type names, queued, as windows do; false
/// when the receiver has no slot of that signature.
bool invokeQueued(QObject *target, const QByteArray &slot, const Fields &arguments);
/// The signature as the meta-object spells it: built-in aliases such as qint16 by their
/// canonical names.
QByteArray signatureOf(const QByteArray &slot, const Fields &arguments);
/// The public slots the class declares itself that are not among the signatures.
QStringList publicSlotsNotIn(const QMetaObject &meta, const QSet<QByteArray> &signatures);
/// Empty when the frame holds exactly the expected number and fields, else what differs.
QString compareFrame(const QByteArray &frame, const Frame &expected);
/// Empty when the server received exactly the expected frames in order, else the first
/// difference.
QString compareFrames(const QList<ReceivedRequest> &received, const Frames &expected);
/// The columns "slot", "arguments" and "frames" of a data-driven test, a row per request.
void addRequestRows(const QVector<RequestRow> &catalogue);
/// The signatures of the slots the catalogue invokes.
QSet<QByteArray> signaturesOf(const QVector<RequestRow> &catalogue);
/// The answer numbers the samples cover, each once, in ascending order.
QList<quint16> numbersOf(const QVector<AnswerSample> &samples);
/// The frame as the server would send it: the number, then the fields in order.
QByteArray frameOf(const Frame &frame);

} // namespace fake

Q_DECLARE_METATYPE(fake::Fields)
Q_DECLARE_METATYPE(fake::Frames)
