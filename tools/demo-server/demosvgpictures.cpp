// Copyright (c) Vistrel developers
#include "demosvgpictures.h"
#include "demopng.h"

#include <QImage>
#include <QPainter>
#include <QPainterPath>

#include <iterator>

namespace {
// Builds the demo's picture files in memory and hands them out by name. Each station gets the same
// design, its XXX marks left in, and an ini file with its own name and code. The overview works
// the other way round: overviewPicture() fills in the marks itself, one copied panel per polder
// station. The name and code arrays and the panel list all go by station number less one, so they
// must keep the same order.
constexpr int svgStationCount = 4;
// The badge follows this size, but the drop in logo() has fixed coordinates centred on x = 32, so
// a new size needs new drop points too.
constexpr int logoSide = 64;

// A name goes unescaped into the overview's XML, both as text and inside a quoted attribute, so it
// must do without &, < and double quotes.
const char *const svgStationNames[svgStationCount] = {"Gemaal Noorderpolder", "Gemaal Oosterkade",
                                                      "Gemaal Zuiderdijk", "Rioolgemaal Havenweg"};
/// Each station's button opens the TOF pump cellar, which shows the code from the same file.
const char *const svgStationCodes[svgStationCount] = {"NRD-01", "OKD-02", "ZDK-03", "HVW-04"};

// 800 x 520 picture units. The basin's level runs from 0 to 2.5 m; the red line is the alarm
// level of 1.80 m.
const char stationDesign[] = R"svg(<svg xmlns="http://www.w3.org/2000/svg"
     xmlns:xlink="http://www.w3.org/1999/xlink" width="800" height="520" viewBox="0 0 800 520">
  <rect x="0" y="0" width="800" height="520" fill="#ecf0f4"/>
  <text id="titel" x="30" y="50" font-family="DejaVu Sans" font-size="26" font-weight="bold"
        fill="#1e2838" colorsource="" alfanumeric="true" stringsource="@SYSTEM.XXX.DGNAAM">Gemaal</text>
  <image x="712" y="14" width="64" height="64" xlink:href="pics/waterschap.png"/>

  <text x="60" y="98" font-family="DejaVu Sans" font-size="16" fill="#1e2838">Kelder</text>
  <rect x="60" y="110" width="240" height="320" fill="#ffffff" stroke="#46505a" stroke-width="3"/>
  <rect id="niveau" x="62" y="112" width="236" height="316" fill="#3c82dc" colorsource=""
        fillsource="@XXX.NIVEAU" fillminvalue="0" fillmaxvalue="2.5" fillstyle="BT"
        tooltipsource="Niveau @XXX.NIVEAU m"/>
  <line x1="60" y1="201" x2="300" y2="201" stroke="#c02020" stroke-width="2"
        stroke-dasharray="8,6"/>
  <text x="306" y="205" font-family="DejaVu Sans" font-size="12" fill="#c02020">1.80 m</text>
  <text id="niveautekst" x="62" y="462" font-family="DejaVu Sans" font-size="20" fill="#1e2838"
        colorsource="" stringsource="@XXX.NIVEAU" decimals="2" characters="6">Niveau <tspan>0.00</tspan> m</text>

  <path d="M 300 190 L 380 190 M 300 330 L 380 330 M 460 190 L 520 190 L 520 260 L 540 260
           M 460 330 L 520 330 L 520 260" fill="none" stroke="#46505a" stroke-width="8"/>
  <circle id="pomp1" cx="420" cy="190" r="40" fill="#aaafb4" stroke="#3c3c3c" stroke-width="3"
          colorsource="@XXX.P1" colortable="POMP.DVT" tooltipsource="Pomp 1: @XXX.P1 (1 = in bedrijf)"/>
  <text x="392" y="196" font-family="DejaVu Sans" font-size="16" fill="#ffffff">P1</text>
  <text id="pomp1status" x="380" y="250" font-family="DejaVu Sans" font-size="14" fill="#1e2838"
        colorsource="" stringsource="@XXX.P1" stringtable="POMPSTATUS.DST">?</text>
  <circle id="pomp2" cx="420" cy="330" r="40" fill="#aaafb4" stroke="#3c3c3c" stroke-width="3"
          colorsource="@XXX.P2" colortable="POMP.DVT" tooltipsource="Pomp 2: @XXX.P2 (1 = in bedrijf)"/>
  <text x="392" y="336" font-family="DejaVu Sans" font-size="16" fill="#ffffff">P2</text>
  <text id="pomp2status" x="380" y="390" font-family="DejaVu Sans" font-size="14" fill="#1e2838"
        colorsource="" stringsource="@XXX.P2" stringtable="POMPSTATUS.DST">?</text>

  <circle cx="620" cy="260" r="72" fill="#ffffff" stroke="#46505a" stroke-width="4"/>
  <path id="waaier" d="M 620 260 L 676 250 L 676 270 Z M 620 260 L 564 250 L 564 270 Z
                       M 620 260 L 610 204 L 630 204 Z M 620 260 L 610 316 L 630 316 Z"
        fill="#3c82dc" stroke="#1e4a80" stroke-width="2" colorsource=""
        rotationsource="@XXX.DEBIET/2" tooltipsource="Debiet @XXX.DEBIET m3/h"/>
  <circle cx="620" cy="260" r="10" fill="#1e4a80"/>
  <text id="debiettekst" x="560" y="370" font-family="DejaVu Sans" font-size="16" fill="#1e2838"
        colorsource="" stringsource="@XXX.DEBIET" decimals="0" characters="6">Debiet <tspan>0</tspan> m3/h</text>

  <circle id="alarmlamp" cx="680" cy="120" r="18" fill="#6e786e" stroke="#3c3c3c"
          stroke-width="2" colorsource="@COM.XXX.ALTVTOT>0" colortable="ALARM.DVT"
          tooltipsource="Alarmen: @COM.XXX.ALTVTOT"/>
  <text x="610" y="126" font-family="DejaVu Sans" font-size="14" fill="#1e2838">Alarm</text>

  <rect id="startpomp1" x="440" y="440" width="150" height="40" rx="6" fill="#d8dee6"
        stroke="#46505a" stroke-width="2" colorsource=""
        actions="SETVAL @XXX.P1 1 &quot;Pomp 1 starten?&quot;"
        tooltipsource="Start pomp 1 (nu @XXX.P1)"/>
  <text x="462" y="466" font-family="DejaVu Sans" font-size="15" fill="#1e2838">Start pomp 1</text>
  <rect id="pompkelder" x="610" y="440" width="150" height="40" rx="6" fill="#d8dee6"
        stroke="#46505a" stroke-width="2" colorsource="" actions="OPEN POMPKELDER.TOF#XXX"
        tooltipsource="De pompkelder als TOF-beeld"/>
  <text x="632" y="466" font-family="DejaVu Sans" font-size="15" fill="#1e2838">Pompkelder</text>
</svg>
)svg";

// The group picture of "Polders", 800 x 520 picture units: one panel per polder station with its
// basin level, its pumps and its alarm lamp; a click on a panel opens the station's picture.
// PANEL, NNN and the station's name are filled in per panel.
const char overviewPanel[] = R"svg(  <g transform="translate(PANEL,0)">
    <rect id="paneelNNN" x="16" y="90" width="230" height="400" rx="8" fill="#ffffff"
          stroke="#46505a" stroke-width="2" colorsource="" actions="OPEN GEMAALNNN.svg#NNN"
          tooltipsource="STATION: niveau @NNN.NIVEAU m, alarmen @COM.NNN.ALTVTOT"/>
    <text x="28" y="122" font-family="DejaVu Sans" font-size="15" font-weight="bold"
          fill="#1e2838">STATION</text>
    <rect x="50" y="150" width="80" height="260" fill="#ffffff" stroke="#46505a"
          stroke-width="2"/>
    <rect id="niveauNNN" x="52" y="152" width="76" height="256" fill="#3c82dc" colorsource=""
          fillsource="@NNN.NIVEAU" fillminvalue="0" fillmaxvalue="2.5" fillstyle="BT"/>
    <line x1="50" y1="223" x2="130" y2="223" stroke="#c02020" stroke-width="2"
          stroke-dasharray="6,4"/>
    <text id="niveautekstNNN" x="40" y="450" font-family="DejaVu Sans" font-size="16"
          fill="#1e2838" colorsource="" stringsource="@NNN.NIVEAU" decimals="2"
          characters="6">Niveau <tspan>0.00</tspan> m</text>
    <circle id="pomp1NNN" cx="185" cy="200" r="24" fill="#aaafb4" stroke="#3c3c3c"
            stroke-width="2" colorsource="@NNN.P1" colortable="POMP.DVT"/>
    <text x="171" y="206" font-family="DejaVu Sans" font-size="14" fill="#ffffff">P1</text>
    <circle id="pomp2NNN" cx="185" cy="270" r="24" fill="#aaafb4" stroke="#3c3c3c"
            stroke-width="2" colorsource="@NNN.P2" colortable="POMP.DVT"/>
    <text x="171" y="276" font-family="DejaVu Sans" font-size="14" fill="#ffffff">P2</text>
    <circle id="alarmNNN" cx="185" cy="350" r="16" fill="#6e786e" stroke="#3c3c3c"
            stroke-width="2" colorsource="@COM.NNN.ALTVTOT>0" colortable="ALARM.DVT"/>
  </g>
)svg";

// Panel i takes its name from svgStationNames[i], so this list must start at station 1 and run on
// without gaps. The fourth station has no panel.
const char *const overviewStations[] = {"001", "002", "003"};

QByteArray overviewPicture()
{
    QByteArray picture = R"svg(<svg xmlns="http://www.w3.org/2000/svg"
     xmlns:xlink="http://www.w3.org/1999/xlink" width="800" height="520" viewBox="0 0 800 520">
  <rect x="0" y="0" width="800" height="520" fill="#ecf0f4"/>
  <text x="30" y="50" font-family="DejaVu Sans" font-size="26" font-weight="bold"
        fill="#1e2838">Overzicht polders</text>
  <image x="712" y="14" width="64" height="64" xlink:href="pics/waterschap.png"/>
)svg";
    // A panel's frame starts at 16 and is 230 wide, which leaves 20 units between frames. Three
    // panels sit at 0, 250 and 500, the last frame ending at 746 of 800; a fourth would run off
    // the picture.
    constexpr int panelWidth = 250;
    for (int panel = 0; panel < int(std::size(overviewStations)); ++panel) {
        const int station = panel + 1;
        // A fresh copy per panel, because replace() changes the array it works on. In the panel
        // 256 units stand for 2.5 m, so 1.80 m is about 184 units above the bottom at 408, close
        // to the red line at 223.
        QByteArray part(overviewPanel);
        // The second panel gets translate(250,0), ids such as niveau002 and a click that opens
        // GEMAAL002.svg#002. The number keeps the ids unique within the one document. The name
        // goes in last, so no part of a name can be taken for a mark.
        part.replace("PANEL", QByteArray::number(panel * panelWidth))
            .replace("NNN", overviewStations[panel])
            .replace("STATION", svgStationNames[station - 1]);
        picture += part;
    }
    return picture + "</svg>\n";
}

/// A drop of water on a round badge: the water board's logo.
QByteArray logo()
{
    QImage image(logoSide, logoSide, QImage::Format_ARGB32);
    // A new QImage holds undefined pixels, so it is cleared first; the alpha channel keeps the
    // corners around the badge see-through.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(30, 74, 128), 3));
    painter.setBrush(QColor(220, 234, 248));
    // The pen is 3 wide and centred on the outline, so it reaches 1.5 beyond the ellipse; the
    // inset of 2 keeps it inside the image.
    painter.drawEllipse(QRectF(2, 2, logoSide - 4, logoSide - 4));
    QPainterPath drop;
    // From the tip down the right side, round the bottom and back up the left. The sides mirror
    // each other about x = 32, as (44, 46) and (20, 46) do, so a point moved on one side needs its
    // twin moved too.
    drop.moveTo(32, 12);
    drop.cubicTo(44, 30, 48, 38, 44, 46);
    drop.cubicTo(38, 56, 26, 56, 20, 46);
    drop.cubicTo(16, 38, 20, 30, 32, 12);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(60, 130, 220));
    painter.drawPath(drop);
    // Painting has to be finished before demoPng() reads the image; the painter itself lives until
    // the function returns.
    painter.end();
    return demoPng(image);
}
} // namespace

// The map and the logo are made anew on every call. Keys are upper case throughout, while the
// overview writes names such as GEMAAL001.svg, so a lookup has to go by the upper-case name.
QMap<QString, QByteArray> DemoSvgPictures::files()
{
    QMap<QString, QByteArray> files;
    for (int station = 1; station <= svgStationCount; ++station) {
        const QString number = QStringLiteral("%1").arg(station, 3, 10, QLatin1Char('0'));
        files.insert(QStringLiteral("GEMAAL%1.SVG").arg(number), QByteArray(stationDesign));
        // Starting with a QByteArray makes each + join byte arrays; two plain literals cannot be
        // added. DG002.INI reads "DGNAAM = Gemaal Oosterkade", then "DGCODE = OKD-02".
        const QByteArray ini = QByteArray("DGNAAM = ") + svgStationNames[station - 1] +
                               "\r\nDGCODE = " + svgStationCodes[station - 1] + "\r\n";
        files.insert(QStringLiteral("DG%1.INI").arg(number), ini);
    }
    files.insert(QStringLiteral("WATERSCHAP.PNG"), logo());
    // The group "Polders" has a picture of its own, named in the station tree's answer.
    files.insert(QStringLiteral("OVERZICHT POLDERS.SVG"), overviewPicture());
    return files;
}
