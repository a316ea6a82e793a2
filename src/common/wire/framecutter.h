// Copyright (c) Vistrel developers
#pragma once
#include <QtGlobal>

class QIODevice;

namespace wire {

/// Cuts a byte stream into frames: waits for the 8-byte length, then for the whole body, and
/// leaves both in the device's own buffer until the body is complete.
class FrameCutter
{
public:
    enum class Result {
        NeedMore,  ///< the next frame is not complete yet
        Frame,     ///< a whole body of length() bytes is next in the device
        EndMarker, ///< the stream has ended: nothing more is read until reset()
        BadLength, ///< negative or oversized length: the stream cannot be trusted
    };
    enum class EndMarkerRule { Honour, Ignore };

    explicit FrameCutter(EndMarkerRule rule = EndMarkerRule::Honour);

    Result next(QIODevice *device);
    /// Body length of the frame that next() announced (bytes).
    qint64 length() const { return m_pending; }
    /// The caller has consumed the announced body.
    void frameDone()
    {
        m_pending = 0;
        m_haveLength = false;
    }
    /// A new connection: forget a pending length and an end marker.
    void reset();

    /// What a length field announces: a Frame, the EndMarker (only where the rule honours it) or
    /// a BadLength; the last two are logged.
    static Result judgeLength(qint64 length, EndMarkerRule rule);

private:
    qint64 m_pending = 0;
    bool m_haveLength = false;
    bool m_ended = false;
    bool m_broken = false;
    EndMarkerRule m_rule;
};

} // namespace wire
