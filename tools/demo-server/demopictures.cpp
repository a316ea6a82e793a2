// Copyright (c) Vistrel developers
#include "demopictures.h"

#include "demopictureinstruments.h"
#include "demosvgpictures.h"
#include "demostationmap.h"

#include <QColor>
#include <QDataStream>
#include <QIODevice>

namespace {
struct ColourRange
{
    float low;
    float high;
    QRgb line;
    QRgb fill;
    QRgb blinkColour;
    bool blink;
};

void writeColour(QDataStream &out, QRgb colour)
{
    out << qint32(qRed(colour)) << qint32(qGreen(colour)) << qint32(qBlue(colour));
}

/// 48-byte records, little-endian: range, line, fill and blink colours, blink flag.
QByteArray colourTable(std::initializer_list<ColourRange> ranges)
{
    QByteArray table;
    QDataStream out(&table, QIODevice::WriteOnly);
    out.setByteOrder(QDataStream::LittleEndian);
    out.setFloatingPointPrecision(QDataStream::SinglePrecision);
    for (const ColourRange &range : ranges) {
        out << range.low << range.high;
        writeColour(out, range.line);
        writeColour(out, range.fill);
        writeColour(out, range.blinkColour);
        out << qint8(range.blink ? 1 : 0) << qint8(0) << qint8(0) << qint8(0);
    }
    return table;
}

/// 108-byte records: range and a zero-ended Latin-1 text of 100 bytes.
QByteArray stringTable(std::initializer_list<std::pair<float, const char *>> texts)
{
    constexpr int textBytes = 100;
    QByteArray table;
    QDataStream out(&table, QIODevice::WriteOnly);
    out.setByteOrder(QDataStream::LittleEndian);
    out.setFloatingPointPrecision(QDataStream::SinglePrecision);
    for (const auto &entry : texts) {
        out << entry.first - 0.5f << entry.first + 0.5f;
        QByteArray text(entry.second);
        text.resize(textBytes);
        out.writeRawData(text.constData(), textBytes);
    }
    return table;
}

// The pump cellar, opened under any station (its name and code come from the station's file):
// 800 x 500 picture units, and its instruments to the right.
const char pumpCellar[] = R"(XL=0
XR=1200
YL=0
YR=500
VULKLEUR=236,240,244
<TEXT>
   XL=20
   XR=220
   YL=10
   YR=50
   FONTSIZE=28
   BOLD=1
   KLEUR=30,40,60
   TEKST=Pompkelder -
<\TEXT>
<TEXT>
   XL=200
   XR=780
   YL=10
   YR=50
   FONTSIZE=28
   BOLD=1
   KLEUR=30,40,60
   ALPHA=1
   TEXTX=@SYSTEM.XXX.DGNAAM
<\TEXT>
<RECT>
   XL=80
   XR=320
   YL=90
   YR=430
   KLEUR=40,60,90
   VULKLEUR=255,255,255
   VULSTIJL=1
   LIJNDIKTE=3
<\RECT>
<RECT>
   XL=82
   XR=318
   YL=92
   YR=428
   KLEUR=40,60,90
   VULKLEUR=70,140,220
   VULSTIJL=1
   FILL=BT
   FILLSOURCE=@XXX.NIVEAU
   FILLMIN=0
   FILLMAX=2.5
<\RECT>
<LINE>
   XL=70
   XR=330
   YL=157
   YR=157
   KLEUR=200,40,40
   LIJNSTIJL=2
<\LINE>
<TEXT>
   XL=335
   XR=470
   YL=145
   YR=170
   FONTSIZE=16
   KLEUR=200,40,40
   TEKST=Alarm 1.80 m
<\TEXT>
<TEXT>
   XL=80
   XR=320
   YL=440
   YR=475
   FONTSIZE=22
   ALIGN=1
   ALPHA=0
   DECIMALS=2
   AANTAL=8
   KLEUR=20,30,50
   TEXTX=@XXX.NIVEAU
   TOOLTIP=Waterstand kelder: @XXX.NIVEAU m
<\TEXT>
<POLY>
   XL=320
   XR=420
   YL=380
   YR=420
   KLEUR=40,60,90
   VULKLEUR=120,130,140
   VULSTIJL=1
   POLYCOORD=4,320,390,420,390,420,410,320,410
<\POLY>
<CIRCLE>
   XL=440
   XR=520
   YL=260
   YR=340
   LIJNDIKTE=2
   VULSTIJL=1
   OPMAAKTABEL=POMP.DVT
   SOURCE=@XXX.P1
<\CIRCLE>
<CIRCLE>
   XL=580
   XR=660
   YL=260
   YR=340
   LIJNDIKTE=2
   VULSTIJL=1
   OPMAAKTABEL=POMP.DVT
   SOURCE=@XXX.P2
<\CIRCLE>
<TEXT>
   XL=420
   XR=540
   YL=345
   YR=370
   FONTSIZE=16
   ALIGN=1
   KLEUR=20,30,50
   STRINGTABEL=POMPSTATUS.DST
   TEXTX=@XXX.P1
<\TEXT>
<TEXT>
   XL=560
   XR=680
   YL=345
   YR=370
   FONTSIZE=16
   ALIGN=1
   KLEUR=20,30,50
   STRINGTABEL=POMPSTATUS.DST
   TEXTX=@XXX.P2
<\TEXT>
<TEXT>
   XL=440
   XR=520
   YL=230
   YR=255
   FONTSIZE=16
   ALIGN=1
   TEKST=Pomp 1
<\TEXT>
<TEXT>
   XL=580
   XR=660
   YL=230
   YR=255
   FONTSIZE=16
   ALIGN=1
   TEKST=Pomp 2
<\TEXT>
<TEXT>
   XL=420
   XR=700
   YL=390
   YR=420
   FONTSIZE=18
   TEKST=Debiet (m3/h):
<\TEXT>
<TEXT>
   XL=600
   XR=700
   YL=390
   YR=420
   FONTSIZE=18
   ALIGN=2
   DECIMALS=0
   AANTAL=6
   TEXTX=@XXX.DEBIET
<\TEXT>
<TEXT>
   XL=560
   XR=700
   YL=90
   YR=115
   FONTSIZE=16
   TEKST=Stationsalarm
<\TEXT>
<CIRCLE>
   XL=700
   XR=740
   YL=85
   YR=125
   LIJNDIKTE=2
   VULSTIJL=1
   OPMAAKTABEL=ALARM.DVT
   SOURCE=@COM.XXX.ALTVTOT>0
<\CIRCLE>
<TEXT>
   XL=560
   XR=760
   YL=130
   YR=155
   FONTSIZE=14
   TEKST=Stationscode:
<\TEXT>
<TEXT>
   XL=680
   XR=760
   YL=130
   YR=155
   FONTSIZE=14
   ALIGN=2
   ALPHA=1
   TEXTX=@SYSTEM.XXX.DGCODE
<\TEXT>
<BUTTON>
   XL=440
   XR=660
   YL=160
   YR=205
   FONTSIZE=18
   TEKST=Start pomp 1
   KLIK=1
   ACTION=SETVAL @XXX.P1 1 "Pomp 1 van Gemaal Oosterkade starten?"
<\BUTTON>
)";
} // namespace

DemoPictures::DemoPictures()
{
    m_files.insert(QStringLiteral("POMPKELDER.TOF"),
                   QByteArray(pumpCellar) + DemoPictureInstruments::blocks());
    m_files.insert(QLatin1String(DemoPictureInstruments::drawingName),
                   DemoPictureInstruments::drawing());
    m_files.insert(
        QStringLiteral("POMP.DVT"),
        colourTable({{-0.5f, 0.5f, qRgb(60, 60, 60), qRgb(170, 175, 180), qRgb(0, 0, 0), false},
                     {0.5f, 1.5f, qRgb(20, 90, 30), qRgb(60, 190, 80), qRgb(0, 0, 0), false}}));
    m_files.insert(
        QStringLiteral("ALARM.DVT"),
        colourTable({{-0.5f, 0.5f, qRgb(60, 60, 60), qRgb(110, 120, 110), qRgb(0, 0, 0), false},
                     {0.5f, 1.5f, qRgb(120, 0, 0), qRgb(230, 30, 30), qRgb(255, 220, 0), true}}));
    m_files.insert(QStringLiteral("POMPSTATUS.DST"),
                   stringTable({{0.f, "Uit"}, {1.f, "In bedrijf"}}));
    m_files.insert(DemoSvgPictures::files()); // the stations' own SVG pictures
    m_files.insert(demostationmap::files());
}
