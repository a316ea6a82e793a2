// Copyright (c) Vistrel developers
#pragma once

class QFont;
class QPainter;
class QRectF;
class QWidget;

/// The station graph a picture shows below itself, as its panel drives it: the trend windows'
/// plot area and smart trend chart implement it.
class StationGraph
{
public:
    virtual ~StationGraph() = default;
    /// The graph itself, a child of the picture window.
    virtual QWidget *graphWidget() = 0;
    virtual void setLockPanX(bool lock) = 0;
    virtual void setLockPanY(bool lock) = 0;
    virtual void toggleAutoRefresh(bool refresh) = 0;
    /// Draws the graph into the band of a printed page, its text at `points` points and the
    /// page's stamp font beneath; false leaves it to the page, which renders the widget as
    /// shown.
    virtual bool paintOnPage(QPainter &painter, const QRectF &band, const QFont &stampFont,
                             int points)
    {
        static_cast<void>(painter);
        static_cast<void>(band);
        static_cast<void>(stampFont);
        static_cast<void>(points);
        return false;
    }
};
