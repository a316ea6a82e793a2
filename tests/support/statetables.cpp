// Copyright (c) Vistrel developers
#include "statetables.h"

#include <QColor>
#include <QDataStream>
#include <QIODevice>

namespace statetables {

namespace {

// QDataStream starts out big-endian and in double precision, so both settings must be made before
// the first write; otherwise each float would take eight bytes instead of four.
QDataStream &littleEndianSingles(QDataStream &out)
{
    out.setByteOrder(QDataStream::LittleEndian);
    out.setFloatingPointPrecision(QDataStream::SinglePrecision);
    return out;
}

// Each channel takes four bytes, so a colour fills 12; its alpha is dropped.
void writeColour(QDataStream &out, QRgb colour)
{
    out << qint32(qRed(colour)) << qint32(qGreen(colour)) << qint32(qBlue(colour));
}

} // namespace

QByteArray colourTable(std::initializer_list<ColourRange> ranges)
{
    QByteArray table;
    QDataStream out(&table, QIODevice::WriteOnly);
    littleEndianSingles(out);
    for (const ColourRange &range : ranges) {
        out << range.low << range.high;
        writeColour(out, range.line);
        writeColour(out, range.fill);
        writeColour(out, range.blinkColour);
        // The flag byte and three zero bytes complete the record: 8 for the range, 36 for three
        // colours and 4 here make 48.
        out << qint8(range.blink ? 1 : 0) << qint8(0) << qint8(0) << qint8(0);
    }
    return table;
}

QByteArray textTable(std::initializer_list<std::pair<float, const char *>> texts)
{
    constexpr int textBytes = 100;
    QByteArray table;
    QDataStream out(&table, QIODevice::WriteOnly);
    littleEndianSingles(out);
    for (const auto &entry : texts) {
        out << entry.first - 0.5f << entry.first + 0.5f;
        QByteArray text(entry.second);
        text.resize(textBytes);
        // Raw writing adds no length prefix, which keeps the record at 8 + 100 bytes.
        out.writeRawData(text.constData(), textBytes);
    }
    return table;
}

} // namespace statetables
