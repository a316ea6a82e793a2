// Copyright (c) Vistrel developers
#pragma once
#include "pictures/tof/tofdial.h"

/// A round dial: a labelled scale between two angles (degrees, counter-clockwise from three
/// o'clock), an optional value box and caption, and a needle at the live value (the fill
/// level). Settings come from "KEY==value" action entries.
class tofMeter : public tofDial
{
public:
    explicit tofMeter(QObject *owner = nullptr);

    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option,
               QWidget *widget) override;
    /// Takes "STARTANGLE", "ENDANGLE", "STEPS", "SHOWVALUE", "SHOWEDGE" and "TEXT" out of the
    /// actions.
    void initialize() override;
    /// Copies everything the meter holds; `clone` uses it.
    virtual void copyFrom(const tofMeter &other);

    int steps = 0;
    double endAngle = 0;
    double startAngle = 0;
    bool showValue = false;
    bool showEdge = false;
    QString caption;
};
