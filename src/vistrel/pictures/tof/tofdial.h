// Copyright (c) Vistrel developers
#pragma once
#include "pictures/tof/tofobject.h"

#include <QFont>

#include <algorithm>

/// What the dials (meter, ampere ring, bar gauge) start from: black lines on a grey face,
/// bold text in their own font size. Each reads its settings from "KEY==value" action entries
/// when its block closes.
class tofDial : public tofObject
{
protected:
    tofDial(QObject *owner, Kind dialKind, int dialFontSize)
        : tofObject(owner)
    {
        kind = dialKind;
        lineColor = Qt::black;
        fillColor = defaultGrey;
        fontSize = dialFontSize;
        bold = 1;
    }

    /// The dial's text font, bold as the object is, `pixels` high (at least one).
    QFont dialFont(int pixels) const
    {
        QFont font;
        font.setWeight(bold != 0 ? QFont::Bold : QFont::Normal);
        font.setPixelSize(std::max(1, pixels));
        return font;
    }
};
