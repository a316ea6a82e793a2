// Copyright (c) Vistrel developers
#pragma once
#include "rangeslider/doublerangeslider.h"

/// A range slider over whole numbers: dragged handles stop on whole steps.
class RangeSlider : public DoubleRangeSlider
{
    Q_OBJECT
public:
    explicit RangeSlider(QWidget *parent = nullptr)
        : RangeSlider(Qt::Horizontal, parent)
    {}
    explicit RangeSlider(Qt::Orientation orientation, QWidget *parent = nullptr)
        : DoubleRangeSlider(orientation, parent)
    {
        setSingleStep(1.0);
    }
};
