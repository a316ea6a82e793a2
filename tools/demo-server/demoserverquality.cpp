// Copyright (c) Vistrel developers
// The demo server's answers to the measured-data quality windows of the operator display.
#include "demoserver.h"

#include "core/clock.h"
#include "wire/compression.h"
#include "wire/framereader.h"
#include "wire/framewriter.h"

using ReceivedRequest = DemoRequest;
using wire::FrameWriter;

namespace {

// Handles the validation settings, trend corrections, check results and rules of the quality
// windows. Settings, results and rules live in m_quality, whereas corrections go to m_trends with
// the corrector's name and the current time in seconds. Both packed saves unpack their payload,
// try to store it, and answer with a text and a number for the outcome. The success numbers differ
// between them: 1 for settings and 0 for corrections.
constexpr qint16 qualitySaved = 1;
// Refused settings (368) and refused corrections (366) share this number, so a change here affects
// both answers.
constexpr qint16 qualityUnreadable = -1;

} // namespace

// Takes the third field of a header parted by '|' as a user id: "a|b|7" gives 7. An id without an
// account name is returned as its digits, here "7". With fewer than three fields, or a third one
// that is no number, the id is 0.
QString DemoServer::correctorName(const QByteArray &header) const
{
    const int id = header.split('|').value(2).toInt();
    const QString name = m_userAccounts.nameOf(id);
    return name.isEmpty() ? QString::number(id) : name;
}

void DemoServer::answerQuality()
{
    answerLoggedOn(361, [this](const ReceivedRequest &request) {
        DemoRequestReader reader = request.reader();
        const qint16 reference = reader.readInt16();
        const qint16 compression = reader.readInt16();
        const QByteArray references = wire::unpackPayload(compression, reader.readByteArray());
        // The compression in the request describes its own payload only. The answer is packed with
        // -1 whatever the request used, and names that value in its frame.
        constexpr qint16 packing = -1;
        return QList<QByteArray>{FrameWriter::frame(
            362, reference, packing, packedFor(packing, m_quality.validationSettings(references)))};
    });
    answerLoggedOn(367, [this](const ReceivedRequest &request) {
        DemoRequestReader reader = request.reader();
        const qint16 reference = reader.readInt16();
        reader.readUInt16(); // the user
        const qint16 compression = reader.readInt16();
        const bool stored = m_quality.storeValidationSettings(
            wire::unpackPayload(compression, reader.readByteArray()));
        return QList<QByteArray>{FrameWriter::frame(368, reference,
                                                    stored ? QStringLiteral("Settings stored")
                                                           : QStringLiteral("Unreadable settings"),
                                                    stored ? qualitySaved : qualityUnreadable)};
    });
    answerLoggedOn(365, [this](const ReceivedRequest &request) {
        DemoRequestReader reader = request.reader();
        const qint16 reference = reader.readInt16();
        const qint16 compression = reader.readInt16();
        const QByteArray text = wire::unpackPayload(compression, reader.readByteArray());
        // The header is the part before the first ';', so "a|b|7;rest" passes "a|b|7" to
        // correctorName. Without a ';' indexOf gives -1, left returns an empty array and the id
        // becomes 0. The whole text, header included, goes to the trends.
        const bool stored =
            m_trends.storeCorrections(text, correctorName(text.left(text.indexOf(';'))),
                                      Clock::instance().now().toSecsSinceEpoch());
        return QList<QByteArray>{FrameWriter::frame(366, reference,
                                                    stored ? QStringLiteral("Corrections stored")
                                                           : QStringLiteral("Unknown trend"),
                                                    stored ? qint16(0) : qualityUnreadable)};
    });
    // packedAnswer calls the lambda with its reader, from which the filter list is taken. The list
    // must be read inside the lambda, since the handler has no reader of its own. 426 works the
    // same way.
    answerLoggedOn(424, [this](const ReceivedRequest &request) {
        return QList<QByteArray>{packedAnswer(425, request, [this](DemoRequestReader &filter) {
            return m_quality.results(filter.readStringList());
        })};
    });
    answerLoggedOn(426, [this](const ReceivedRequest &request) {
        return QList<QByteArray>{packedAnswer(427, request, [this](DemoRequestReader &filter) {
            return m_quality.rules(filter.readStringList());
        })};
    });
    answerLoggedOn(428, [this](const ReceivedRequest &request) {
        DemoRequestReader reader = request.reader();
        const qint16 reference = reader.readInt16();
        // Read in a statement of its own, so it is certain to be taken before the text. As two
        // arguments of one call the reads could run in either order.
        const qint16 what = reader.readInt16();
        return QList<QByteArray>{
            FrameWriter::frame(429, reference, m_quality.storeRules(what, reader.readString()))};
    });
}
