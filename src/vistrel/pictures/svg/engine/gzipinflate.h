// Copyright (c) Vistrel developers
#pragma once
#include <QByteArray>

class QIODevice;

namespace vsvg {

/// Inflates gzip data read from `device` (opened read-only when it is not open), one member
/// after another while the data read so far holds them. Corrupt data ends the inflation with a
/// warning and keeps what was inflated before it. More than `limit` inflated bytes is a failure:
/// the result is empty and `tooLarge` is set.
QByteArray inflateGzipData(QIODevice *device, qint64 limit, bool *tooLarge = nullptr);

} // namespace vsvg
