// Copyright (c) Vistrel developers
#include "pictures/tof/toftext.h"

#include "pictures/tof/objectfont.h"

#include <QFont>
#include <QPainter>

namespace {
// Picture font sizes are in points of the drawing program; this many make a pixel.
constexpr double textPointsPerPixel = 1.4;
const QString letterSample = QStringLiteral("AaBbCcDdEeFfGgHhIiJjKkLlMmNnOoPpQqRrSsTtUuVvWwXxYyZz");
const QString durationSample = QStringLiteral("HH:MM:SS");

/// Connection states at which a live text is shown in italics: no connection or a failing one.
bool connectionLooksDown(int state)
{
    constexpr int firstGoodState = 2;
    constexpr int firstFailedState = 4;
    constexpr int lastFailedState = 5;
    // States 2, 3 and those above 5 therefore count as good.
    return state < firstGoodState || state == firstFailedState || state == lastFailedState;
}

// Three characters cut "HH:MM:SS" to "HH:". A negative count, or one past the end, keeps the whole
// sample, and zero gives an empty text.
QString sampleCut(const QString &sample, int characters)
{
    return characters >= 0 && characters < sample.size() ? sample.left(characters) : sample;
}

int textAlignment(int alignment)
{
    switch (alignment) {
    case 1:
        return Qt::AlignHCenter | Qt::AlignVCenter;
    case 2:
        return Qt::AlignRight | Qt::AlignVCenter;
    // Numbers other than 1 and 2 align left; the text is centred vertically in all cases.
    default:
        return Qt::AlignLeft | Qt::AlignVCenter;
    }
}
} // namespace

// The connection state slants live texts only: without a stringSource the italic field alone
// decides.
QFont tofText::paintFont() const
{
    return objectFont(*this, textPointsPerPixel, bold != 0,
                      italic != 0 ||
                          (!stringSource.isEmpty() && connectionLooksDown(connectionState)));
}

void tofText::paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *)
{
    // Text needs no brush or line width, so it tests visibility itself and does not go through
    // beginPaint.
    if (!visibleState)
        return;
    QColor line;
    QColor fill;
    currentColors(line, fill);
    painter->setFont(paintFont());
    painter->setPen(line);
    painter->drawText(integerRect(), textAlignment(alignment), shownText());
}

bool tofText::toggleBlink()
{
    return toggleTextBlink();
}

void tofText::resetDynamicState()
{
    // The base reset runs first, so that the italics and the sample set below are what remains.
    // Kinds other than 1 and 2 keep the valueText the base leaves.
    tofObject::resetDynamicState();
    if (stringSource.isEmpty())
        return;
    italic = 1;
    if (alfanumeric == 1)
        valueText = sampleCut(letterSample, characters);
    else if (alfanumeric == 2)
        valueText = sampleCut(durationSample, characters);
}

void tofText::scaleBy(float factor)
{
    tofObject::scaleBy(factor);
    // Truncated on each call, so a size of 11 scaled by 0.5 becomes 5.
    fontSize = truncated(double(factor) * fontSize);
}
