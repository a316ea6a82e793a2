// Copyright (c) Vistrel developers
#pragma once
#include "pictures/tof/tofobject.h"

/// A push button that carries out its click actions: a raised grey face with a black caption,
/// unless a colour table colours it.
class tofButton : public tofObject
{
public:
    explicit tofButton(QObject *owner = nullptr);

    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;
    /// Blinks while the table asks for blinking or a second text alternates with the value.
    bool toggleBlink() override;
    /// Copies everything the button holds; `clone` uses it.
    virtual void copyFrom(const tofButton &other) { copyCommonFields(other); }
    /// The caption's font.
    QFont paintFont() const;
};
