// Copyright (c) Vistrel developers
#pragma once
#include "pictures/tof/tofdial.h"

/// A vertical bar gauge: a tick scale, the live value (the fill level) as a bar and an alarm
/// marker at its threshold. Settings come from "KEY==value" action entries.
class tofGauge : public tofDial
{
public:
    explicit tofGauge(QObject *owner = nullptr);

    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option,
               QWidget *widget) override;
    /// Takes "TICKMAJOR", "TICKMINOR", "ALARMENABLED", "ALARMTRESHOLD", "SHOWVALUE" and
    /// "SHOWTICKVALUES" out of the actions.
    void initialize() override;
    /// Copies everything the gauge holds; `clone` uses it.
    virtual void copyFrom(const tofGauge &other);

    int tickMajor = 5;
    int tickMinor = 5;
    bool alarmEnabled = false;
    double alarmThreshold = 0;
    bool showValue = false;
    bool showTickValues = true;

private:
    void paintScale(QPainter *painter, double xs, int bottom, int height, int textHeight) const;
};
