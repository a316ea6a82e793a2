// Copyright (c) Vistrel developers
#pragma once
#include <QByteArray>
#include <QRgb>

#include <initializer_list>
#include <utility>

/// The little-endian state tables that pictures name beside them, as the server holds them:
/// colour ranges (".DVT") and state texts (".DST").
namespace statetables {

struct ColourRange
{
    float low;
    float high;
    QRgb line;
    QRgb fill;
    QRgb blinkColour;
    bool blink;
};

/// 48-byte records: range, line, fill and blink colours, blink flag.
QByteArray colourTable(std::initializer_list<ColourRange> ranges);
/// 108-byte records: a range of one around each value and a zero-ended Latin-1 text of 100
/// bytes.
QByteArray textTable(std::initializer_list<std::pair<float, const char *>> texts);

} // namespace statetables
