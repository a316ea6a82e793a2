// Copyright (c) Vistrel developers
#pragma once

class QColor;
class QString;
class QWidget;

/// The live trend chart a picture embeds, as the picture's graph object drives it: the smart
/// trend chart implements it.
class PictureChart
{
public:
    virtual ~PictureChart() = default;
    /// The chart itself; whoever embeds it owns it.
    virtual QWidget *chartWidget() = 0;
    virtual void setBackgroundColor(const QColor &color) = 0;
    virtual void setGridColor(const QColor &color) = 0;
    virtual void setXTickCount(int count) = 0;
    virtual void setYTickCount(int count) = 0;
    /// Shows the last `period` seconds up to now.
    virtual void setPeriodDays(double period) = 0;
    /// The plot's edges in pixels of the chart.
    virtual void setPlotMargins(int left, int top, int right, int bottom) = 0;
    /// A curve under its own number, scaled automatically, with its axis limits (texts as the
    /// picture gives them) and colour.
    virtual void addPictureLine(const QString &trendRef, int number, const QString &min,
                                const QString &max, const QColor &color) = 0;
};
