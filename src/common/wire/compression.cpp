// Copyright (c) Vistrel developers
#include "wire/compression.h"

#include "wire/logging.h"

#include <QtEndian>

#include <zlib.h>

namespace wire {

namespace {
// Payloads are packed with qCompress and unpacked under a size limit. A compression flag of 0
// passes the bytes through in both directions; any other flag sends a received payload to
// boundedUncompress(), which tests the size field first and then limits the real output while
// inflating in steps.
constexpr int sizeFieldLength = 4;
constexpr qint64 chunk = 64 * 1024;
} // namespace

QByteArray boundedUncompress(const QByteArray &packed, qint64 maxSize, bool *ok)
{
    if (ok)
        *ok = false;
    if (packed.size() < sizeFieldLength) {
        if (!packed.isEmpty())
            qCWarning(lcWire) << "compressed data too short:" << packed.size();
        return {};
    }
    const qint64 claimed = qFromBigEndian<quint32>(packed.constData());
    // This test also bounds the reserve() below, which trusts the claimed size; the loop still
    // counts the real output.
    if (claimed > maxSize) {
        qCWarning(lcWire) << "compressed data claims" << claimed << "bytes, limit" << maxSize;
        return {};
    }

    if (packed.size() == sizeFieldLength) {
        // qCompress writes an empty input as its size field alone.
        if (ok)
            *ok = claimed == 0;
        return {};
    }

    z_stream stream = {};
    if (inflateInit(&stream) != Z_OK)
        return {};
    stream.next_in =
        reinterpret_cast<Bytef *>(const_cast<char *>(packed.constData())) + sizeFieldLength;
    stream.avail_in = uInt(packed.size() - sizeFieldLength);

    QByteArray result;
    result.reserve(int(qMax<qint64>(claimed, 1)));
    int status = Z_OK;
    while (status == Z_OK) {
        // With a limit of 100000 the first step offers 65536 bytes and, once those are filled, the
        // second 34464.
        const qint64 room = qMin(chunk, maxSize - result.size());
        if (room <= 0) {
            qCWarning(lcWire) << "uncompressed data exceeds limit" << maxSize;
            inflateEnd(&stream);
            return {};
        }
        const int offset = result.size();
        result.resize(offset + int(room));
        stream.next_out = reinterpret_cast<Bytef *>(result.data()) + offset;
        stream.avail_out = uInt(room);
        status = inflate(&stream, Z_NO_FLUSH);
        // Cut back to the bytes really written, because the next round takes its offset and its
        // remaining room from the size.
        result.resize(offset + int(room - stream.avail_out));
        if (status == Z_BUF_ERROR && stream.avail_in == 0)
            break; // input ended before the stream did
        // Input is left, so the loop goes on with fresh output room instead of ending on this
        // status.
        if (status == Z_BUF_ERROR)
            status = Z_OK;
    }
    inflateEnd(&stream);
    // zlib reports the stream end after its checksum matched, so a truncated or altered stream
    // yields nothing, not a partial result.
    if (status != Z_STREAM_END) {
        qCWarning(lcWire) << "damaged compressed data";
        return {};
    }
    if (ok)
        *ok = true;
    return result;
}

QByteArray unpackPayload(qint16 compression, const QByteArray &payload, qint64 maxSize, bool *ok)
{
    if (compression != 0)
        return boundedUncompress(payload, maxSize, ok);
    if (ok)
        *ok = true;
    return payload;
}

QByteArray packPayload(qint16 compression, const QByteArray &plain)
{
    constexpr int highestLevel = 9;
    return compression == 0 ? plain : qCompress(plain, qBound(-1, int(compression), highestLevel));
}

} // namespace wire
