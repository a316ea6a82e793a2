// Copyright (c) Vistrel developers
#pragma once
#include "pictures/tof/tofdial.h"

/// A ring dial coloured by a status value: the live value (a percentage, the fill level)
/// fills part of the ring, with a value text, a caption and a flow text. Angles are in
/// sixteenths of a degree. Settings come from "KEY==value" action entries; "FLOWTAG" and
/// "STATUSTAG" become expressions that the store evaluates into `attributeValues`.
class tofAmpere : public tofDial
{
public:
    explicit tofAmpere(QObject *owner = nullptr);

    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option,
               QWidget *widget) override;
    void initialize() override;
    /// Copies everything the ampere dial holds; `clone` uses it.
    virtual void copyFrom(const tofAmpere &other);
    /// The ring colour of a status value: 1 green, 2 red, 4 blue, else grey.
    static QColor statusColor(const QString &status);

    double spanAngle = -4320;
    double startAngle = 4320;
    bool showValue = true;
    bool showFlow = true;
    bool showLine = true;
    QString caption;
    QString unit;
    QString flowUnit;
};
