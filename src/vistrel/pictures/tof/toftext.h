// Copyright (c) Vistrel developers
#pragma once
#include "pictures/tof/tofobject.h"

/// A fixed text or a live value text. A live text shows in italics while the station's
/// connection is down and alternates with its second text when the string table gives one.
class tofText : public tofObject
{
public:
    explicit tofText(QObject *owner = nullptr)
        : tofObject(owner)
    {
        kind = TextKind;
    }

    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;
    /// Blinks while the table asks for blinking or a second text alternates with the value.
    bool toggleBlink() override;
    /// A live text also shows a sample of its kind ("AaBbCc..." or "HH:MM:SS") in italics.
    void resetDynamicState() override;
    /// The font size scales with the rectangle.
    void scaleBy(float factor) override;
    /// The font the text paints with now.
    QFont paintFont() const;
};
