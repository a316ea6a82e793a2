// Copyright (c) Vistrel developers
#pragma once
#include <QByteArray>

namespace wire {

/// Default ceiling for an uncompressed payload (bytes).
constexpr qint64 defaultUncompressLimit = qint64(64) * 1024 * 1024;

/// Unpacks qCompress data (a 4-byte big-endian size, then a zlib stream) without ever producing
/// more than maxSize bytes, whatever the size field claims. Empty on damaged or oversized input;
/// *ok, when given, tells an empty result apart from a failure.
QByteArray boundedUncompress(const QByteArray &packed, qint64 maxSize = defaultUncompressLimit,
                             bool *ok = nullptr);

/// A payload as a receiver reads it: unchanged when the compression flag is 0, else unpacked
/// with boundedUncompress().
QByteArray unpackPayload(qint16 compression, const QByteArray &payload,
                         qint64 maxSize = defaultUncompressLimit, bool *ok = nullptr);

/// A payload as a sender writes it: unchanged when the compression flag is 0, else qCompress
/// at that level (levels above 9 as 9, below -1 as zlib's default).
QByteArray packPayload(qint16 compression, const QByteArray &plain);

} // namespace wire
