// Copyright (c) Vistrel developers
#include "demopictureinstruments.h"

// The drawing is named as a metafile: the display asks for it, and reads it, as SVG.
const char DemoPictureInstruments::drawingName[] = "GEMAAL.SVG";

namespace {
// Dials follow their fill source as a filled shape does (FILL set), and read their settings from
// action entries ("KEY==value"); the trend lines name their tag by its reference (5: 002.NIVEAU,
// 6: 002.DEBIET) with colour and axis range. The mini trend takes the panel's whole width: its
// legend and time labels need the room. The station drawing sits below the outlet.
const char instruments[] = R"(<RECT>
   XL=805
   XR=1195
   YL=60
   YR=495
   KLEUR=180,190,200
   VULKLEUR=246,248,250
   VULSTIJL=1
   LIJNDIKTE=1
<\RECT>
<TEXT>
   XL=815
   XR=935
   YL=65
   YR=88
   FONTSIZE=16
   ALIGN=1
   KLEUR=30,40,60
   TEKST=Niveau (m)
<\TEXT>
<GAUGE>
   XL=830
   XR=930
   YL=95
   YR=310
   FONTSIZE=14
   DECIMALS=2
   FILL=BT
   FILLSOURCE=@XXX.NIVEAU
   FILLMIN=0
   FILLMAX=2.5
   ACTION=TICKMAJOR==6
   ACTION=TICKMINOR==5
   ACTION=ALARMENABLED==1
   ACTION=ALARMTRESHOLD==1.8
   ACTION=SHOWVALUE==1
   ACTION=SHOWTICKVALUES==1
<\GAUGE>
<METER>
   XL=955
   XR=1185
   YL=70
   YR=300
   FONTSIZE=16
   DECIMALS=0
   KLEUR=30,40,60
   VULKLEUR=250,250,245
   ACHTERGRONDKLEUR=255,255,255
   FILL=BT
   FILLSOURCE=@XXX.DEBIET
   FILLMIN=0
   FILLMAX=1000
   ACTION=STARTANGLE==225
   ACTION=ENDANGLE==-45
   ACTION=STEPS==5
   ACTION=SHOWVALUE==1
   ACTION=SHOWEDGE==1
   ACTION=TEXT==m3/h
<\METER>
<EMF>
   XL=340
   XR=420
   YL=428
   YR=495
   KLEUR=120,130,140
   FILENAME=GEMAAL.EMF
   TOOLTIP=Gemaal Oosterkade
<\EMF>
<GRAPH>
   XL=812
   XR=1190
   YL=315
   YR=490
   PERIODE=7200
   GRAPHBACKCOLOR=255,255,255
   HULPLIJNCOLOR=215,220,225
   HULPLIJNEN=3,4
   LINE=5,Niveau,40,110,200,,,,0,2.5
   LINE=6,Debiet,40,150,70,,,,0,1000
<\GRAPH>
)";

// The station house over its outlet, in the picture's colours.
const char stationDrawing[] = R"(<svg xmlns="http://www.w3.org/2000/svg" width="120" height="155" viewBox="0 0 120 155">
  <rect x="0" y="0" width="120" height="155" fill="#dfe9f3"/>
  <rect x="0" y="112" width="120" height="43" fill="#468cdc"/>
  <path d="M0 120 Q15 114 30 120 T60 120 T90 120 T120 120" fill="none" stroke="#ffffff" stroke-width="2"/>
  <path d="M0 134 Q15 128 30 134 T60 134 T90 134 T120 134" fill="none" stroke="#ffffff" stroke-width="2"/>
  <polygon points="10,50 60,18 110,50" fill="#8c2d2d" stroke="#28303c" stroke-width="2"/>
  <rect x="18" y="50" width="84" height="62" fill="#c8b496" stroke="#28303c" stroke-width="2"/>
  <rect x="50" y="76" width="20" height="36" fill="#5a4632" stroke="#28303c" stroke-width="1.5"/>
  <rect x="26" y="60" width="16" height="14" fill="#f5f0c8" stroke="#28303c" stroke-width="1.5"/>
  <rect x="78" y="60" width="16" height="14" fill="#f5f0c8" stroke="#28303c" stroke-width="1.5"/>
  <rect x="88" y="100" width="26" height="10" fill="#78828c" stroke="#28303c" stroke-width="1.5"/>
  <circle cx="60" cy="38" r="6" fill="#f5f0c8" stroke="#28303c" stroke-width="1.5"/>
</svg>
)";
} // namespace

QByteArray DemoPictureInstruments::blocks()
{
    return QByteArray(instruments);
}

QByteArray DemoPictureInstruments::drawing()
{
    return QByteArray(stationDrawing);
}
