// Copyright (c) Vistrel developers
#pragma once
class QByteArray;
class QWidget;

/// A legend the legend panel can hold: the built-in one or a site's own picture.
class ILegendWidget
{
public:
    virtual ~ILegendWidget() = default;
    /// The picture data; the built-in legend ignores it.
    virtual void setLegendImage(const QByteArray &data) = 0;
    virtual QWidget *widget() = 0;
};
