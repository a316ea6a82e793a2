// Copyright (c) Vistrel developers
#include "maps/geotext.h"

#include "geomap/geomaptextobject.h"

#include <QFont>

namespace {
// Puts a line of text on the map and writes it out as a GEOTEXT block. Construction builds a first
// label from the default fields, so position, font and text set afterwards need another initialize
// to show. A refresh changes the colours of the held label and nothing else.
constexpr double pointsPerPixel = 1.2;
} // namespace

geoText::geoText(QObject *owner)
    : geoShape(owner)
{
    initialize();
}

void geoText::initialize()
{
    QColor line;
    QColor fill;
    currentColors(line, fill);
    auto *label = new GeoMapTextObject;
    label->setPen(QPen(line));
    // Until the first refresh the line colour serves as both pen and brush; refresh then switches
    // the brush to the fill.
    label->setBrush(QBrush(line, Qt::SolidPattern));
    QFont font;
    font.setFamily(fontName);
    // Size 13 gives 10.83, cut to 10 pixels; size 1 gives 0, so the font keeps its default size.
    const int pixels = truncated(fontSize / pointsPerPixel);
    if (pixels > 0) // a size of 0 or less would only draw a warning
        font.setPixelSize(pixels);
    font.setLetterSpacing(QFont::AbsoluteSpacing, 0);
    font.setStyleStrategy(QFont::PreferAntialias);
    font.setWeight(bold != 0 ? QFont::Bold : QFont::Normal);
    font.setItalic(italic != 0);
    font.setUnderline(underlined != 0);
    label->setFont(font);
    label->setCoordinate(topLeft());
    label->setText(text);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    adoptMapObject(label);
}

void geoText::refresh()
{
    if (auto *label = heldMapObject<GeoMapTextObject>()) {
        label->setPen(outlinePen());
        label->setBrush(fillBrush());
    }
}

QString geoText::toText() const
{
    QString block =
        blockLine("GEOTEXT", false) + keyLine("GEOTX", coordinateText(topLeft().latitude())) +
        keyLine("GEOTY", coordinateText(topLeft().longitude())) +
        keyLine("KLEUR", colorText(lineColor)) + keyLine("FONTNAME", fontName) +
        keyLine("FONTSIZE", QString::number(fontSize)) + keyLine("BOLD", QString::number(bold)) +
        keyLine("ITALIC", QString::number(italic)) +
        keyLine("UNDERLINED", QString::number(underlined));
    // Empty text leaves out the whole TEKST line instead of writing an empty value.
    if (!text.isEmpty())
        block += keyLine("TEKST", text);
    return block + keyLine("LAYER", QString::number(blockLayer)) + blockLine("GEOTEXT", true);
}
