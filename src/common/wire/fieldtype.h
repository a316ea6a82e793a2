// Copyright (c) Vistrel developers
#pragma once
#include <QtGlobal>

namespace wire {

/// The types that travel in a frame; nothing else does.
enum class FieldType : quint8 { Int16, UInt16, String, ByteArray, StringList };

/// Stream version of every frame: that of Qt 4.0, big-endian.
constexpr int streamVersion = 7;

/// Size of the length field that opens every frame (bytes).
constexpr int lengthFieldSize = 8;

/// A frame length of exactly this value is the server's end marker, not a frame.
constexpr qint64 endMarkerLength = 0xFFFF;

/// Longest frame body we accept (bytes); anything longer is a protocol error.
constexpr qint64 maxFrameLength = qint64(256) * 1024 * 1024;

} // namespace wire
