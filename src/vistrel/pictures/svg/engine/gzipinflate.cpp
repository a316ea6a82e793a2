// Copyright (c) Vistrel developers
#include "pictures/svg/engine/gzipinflate.h"

#include "pictures/svg/engine/logging.h"

#include <QIODevice>

#include <zlib.h>

namespace vsvg {

namespace {

// Serves both as the most compressed bytes taken per read and as the step by which the output
// grows.
constexpr int chunkSize = 4096;
// 15 window bits, plus 16 for the gzip wrapper.
constexpr int gzipWindowBits = 15 + 16;

const char *zlibMessage(const z_stream &stream)
{
    return stream.msg ? stream.msg : "Unknown error";
}

} // namespace

QByteArray inflateGzipData(QIODevice *device, qint64 limit, bool *tooLarge)
{
    if (tooLarge)
        *tooLarge = false;
    if (!device)
        return {};
    // A device opened here stays open on return; closing it is left to the caller.
    if (!device->isOpen() && !device->open(QIODevice::ReadOnly))
        return {};

    // Zeroed fields select zlib's default allocators, and avail_in of 0 makes the first pass read
    // input.
    z_stream stream = {};
    if (inflateInit2(&stream, gzipWindowBits) != Z_OK) {
        qCWarning(lcSvg, "Cannot initialize zlib, because: %s", zlibMessage(stream));
        return {};
    }

    QByteArray input;
    QByteArray output;
    qint64 used = 0; // bytes of `output` that hold data
    bool failed = false;
    while (!failed) {
        if (stream.avail_in == 0) {
            input = device->read(chunkSize);
            // End of data and a failed read both end here, so a truncated stream yields what was
            // inflated so far.
            if (input.isEmpty())
                break;
            stream.next_in = reinterpret_cast<Bytef *>(input.data());
            stream.avail_in = uInt(input.size());
        }
        int result = Z_OK;
        do {
            // Tested before the buffer grows, so the output never takes more than the limit.
            if (used + chunkSize > limit) {
                qCWarning(lcSvg, "Cannot read the picture: it inflates to more than %lld bytes",
                          static_cast<long long>(limit));
                if (tooLarge)
                    *tooLarge = true;
                inflateEnd(&stream);
                return {};
            }
            output.resize(int(used + chunkSize));
            stream.next_out = reinterpret_cast<Bytef *>(output.data() + used);
            stream.avail_out = chunkSize;
            result = inflate(&stream, Z_NO_FLUSH);
            // avail_out now holds the unused room: 1000 left of 4096 adds 3096.
            used += chunkSize - stream.avail_out;
            // Z_BUF_ERROR is not a failure here: it comes when a full chunk used up the last
            // input, and the outer loop then reads more.
            if (result == Z_NEED_DICT || result == Z_DATA_ERROR || result == Z_STREAM_ERROR ||
                result == Z_MEM_ERROR) {
                qCWarning(lcSvg, "Error while inflating gzip file: %s", zlibMessage(stream));
                failed = true;
                break;
            }
        } while (stream.avail_out == 0 && result != Z_STREAM_END);

        if (result == Z_STREAM_END) {
            // Another member may follow in the bytes already read; the device is not read for
            // one.
            if (stream.avail_in == 0 || inflateReset(&stream) != Z_OK)
                break;
        }
    }
    inflateEnd(&stream);
    // The last chunk is seldom filled, so its unwritten tail is cut off.
    output.truncate(int(used));
    return output;
}

} // namespace vsvg
