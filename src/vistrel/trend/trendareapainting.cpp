// Copyright (c) Vistrel developers
// The plot area's painting: the off-screen image, the plot rectangle with grid, axes, labels,
// legend, event strip, curves, rulers and hover boxes, and the ruler values for the owner.
#include "trend/trendarea.h"

#include "data/dbmemory.h"
#include "trend/plotruler.h"
#include "trend/trend.h"
#include "trend/valuebox.h"

#include <QFontInfo>
#include <QFontMetrics>
#include <QPainter>

#include <cmath>

namespace {

// Paints the whole graph into m_pixmap, which paintEvent merely copies to the screen; a change
// shows only after refreshPixmap. paintGraph works out the plot, strip and curve rectangles from
// the margins and hands them down to the drawing methods, which share the inset so that ticks,
// grid, marks and curves line up. scaleCurves gives the curves their period and rectangle before
// marks or curves are drawn. updateRulers then turns the rulers' pixel positions into times and
// sends the curves' values there to the owner.
constexpr int thickPen = 2;
constexpr int stripGap = 10;    // from the plot's bottom to the event strip
constexpr int stripBottom = 27; // the strip's lower edge below the plot's bottom
constexpr int stripRoom = 40;   // the plot gives up this much height to the strip
constexpr int minorTick = 6;
constexpr int majorTick = 8;
constexpr int labelGap = 12;  // time labels below the axis
constexpr int labelLines = 3; // height of a time label in pixel sizes
constexpr int smallestLabelMargin = 16;
constexpr int labelIndent = 12;
constexpr int labelledPerSide = 4;
constexpr int stationAxisSpacing = 4; // pixel sizes between station axes
constexpr int stationAxisColumns = 9;
constexpr int markerReach = 10; // the current-value triangle
constexpr int markerHalf = 8;
constexpr int markerTip = 2;
constexpr double offAxisMargin = 1.0e5; // pixels a marker may lie beyond its axis
constexpr int legendPadding = 3;
const QString timeLabelFormat = QStringLiteral("dd-MM-yyyy\nhh:mm:ss");
const QString rulerTimeFormat = QStringLiteral("dd-MM-yyyy hh:mm:ss");

QPen solidPen(const QColor &color, int width, Qt::PenStyle style = Qt::SolidLine)
{
    return QPen(QBrush(color, Qt::SolidPattern), width, style, Qt::SquareCap, Qt::BevelJoin);
}

// QFontInfo tells the size of the font really in use; QFont's own pixelSize is −1 when the font
// was set in points.
int pixelSize(const QPainter *painter)
{
    return QFontInfo(painter->font()).pixelSize();
}

// The major and minor ticks of an axis. Along the time axis the major ticks stand at `start` +
// length · i / (major − 1), up a value axis at `start` − length · i / (major − 1); each is drawn
// from `across` outward by its length (`direction` +1 or −1).
struct Ticks
{
    Qt::Orientation along = Qt::Horizontal;
    double start = 0.0;
    double length = 0.0;
    double across = 0.0;
    int direction = 1;
    int majorCount = 0;
    int minorCount = 0;
    int majorLength = majorTick;
};

// With start 100, length 400 and 5 major ticks there are 4 divisions of 100, so majors stand at
// 100, 200 and so on to 500; 6 minor ticks part each division into steps of 20. Minors are drawn
// first, since the first and last of a division fall on majors, which then cover them. No minors
// follow the last major.
void drawTicks(QPainter *painter, const Ticks &ticks, const QColor &color)
{
    const QPen major = solidPen(color, thickPen);
    const QPen minor = solidPen(color, 1);
    // At least one division, so a count of 0 or 1 does not divide by zero.
    const int divisions = qMax(1, ticks.majorCount - 1);
    const int minorDivisions = qMax(1, ticks.minorCount - 1);
    // Pixel rows grow downwards while values grow upwards, so a value axis counts back from its
    // start.
    const double sign = ticks.along == Qt::Horizontal ? 1.0 : -1.0;
    const double step = ticks.length / divisions;
    const auto tick = [&](double at, int length) {
        const double end = ticks.across + ticks.direction * length;
        painter->drawLine(ticks.along == Qt::Horizontal ? QLineF(at, ticks.across, at, end)
                                                        : QLineF(ticks.across, at, end, at));
    };
    for (int i = 0; i < ticks.majorCount; ++i) {
        const double at = ticks.start + sign * ticks.length * i / divisions;
        if (i < ticks.majorCount - 1) {
            painter->setPen(minor);
            for (int j = 0; j < ticks.minorCount; ++j)
                tick(at + sign * step * j / minorDivisions, minorTick);
        }
        painter->setPen(major);
        tick(at, ticks.majorLength);
    }
}

} // namespace

void TrendArea::paintEvent(QPaintEvent *event)
{
    Q_UNUSED(event)
    QPainter painter(this);
    painter.drawPixmap(0, 0, m_pixmap);
}

void TrendArea::resizeEvent(QResizeEvent *event)
{
    Q_UNUSED(event)
    refreshPixmap();
}

void TrendArea::refreshPixmap()
{
    // A new pixmap each time, so the image always has the widget's present size. Nothing is kept
    // from the last paint, which makes each call a full repaint.
    m_pixmap = QPixmap(size());
    m_pixmap.fill(m_backgroundColor);
    if (!m_pixmap.isNull()) { // a widget of no size yet has nothing to paint on
        QPainter painter(&m_pixmap);
        // What QPainter::initFrom gave: the widget's font, pen and background.
        painter.setFont(font());
        painter.setPen(palette().color(foregroundRole()));
        painter.setBackground(palette().brush(backgroundRole()));
        paintGraph(&painter);
    }
    // Comes after the painting because paintGraph gives visible rulers their plot rectangle, and
    // the ruler times are reckoned from it.
    updateRulers();
    update();
}

void TrendArea::paintGraph(QPainter *painter)
{
    const int L = m_marginLeft;
    const int T = m_marginTop;
    const int R = m_marginRight;
    const int B = m_marginBottom;
    const int I = m_plotInset;
    // Leaves only the background when the margins and insets use up the widget: with margins of 60
    // and 20 and an inset of 10, nothing is drawn up to a width of 100.
    if (width() <= L + R + 2 * I || height() <= T + B + 2 * I)
        return;
    const int ps = pixelSize(painter);
    int extra = 0;
    // Room to the right of the plot for the station axes: at a pixel size of 12, two counted
    // curves take 4 · 12 · 2 = 96 pixels. The spacing must match the one in drawStationAxes.
    if (!m_stationKey.isEmpty() && !m_trends.isEmpty())
        extra = stationAxisSpacing * ps * rightAxisTrendCount();

    QRect plot;
    plot.setLeft(L);
    plot.setTop(T);
    // QRect's right and bottom belong to the rectangle, hence the −1: a height of 400 with a
    // bottom margin of 60 ends the plot at row 339.
    plot.setBottom(height() - 1 - B);
    plot.setRight(width() - 1 - R - extra);
    QRect strip;
    if (m_showEvents) {
        strip = QRect(QPoint(plot.left(), plot.bottom() + stripGap),
                      QPoint(plot.right(), plot.bottom() + stripBottom));
        // The strip shares the bottom margin with the legend; where the legend would cover it,
        // the strip and the plot above it move up.
        int lift = 0;
        // The legend starts two pixel sizes above the window's bottom, as in drawLegend; the two
        // must change together. For a height of 400 and a bottom margin of 60 the strip first
        // spans rows 349 to 366. At a pixel size of 12 the legend starts at 375 and nothing moves;
        // at 20 it starts at 359, so the lift is 8, the strip ends at 358 and the plot at 339 − 40
        // − 8 = 291.
        if (!m_trends.isEmpty())
            lift = qMax(0, strip.bottom() + 1 - (painter->window().bottom() - 2 * ps));
        strip.translate(0, -lift);
        plot.setBottom(plot.bottom() - stripRoom - lift);
    }
    // The pointer finds the marks where the widget's own image shows them.
    if (painter->device() == &m_pixmap)
        m_eventStrip = strip;
    const QRect curves = plot.adjusted(I, I, -I, -I);
    if (m_showEvents) {
        // The marks stand under the samples of this paint, not of the one before.
        scaleCurves(curves);
        drawEventBar(painter, strip);
    }
    // The order from here is the stacking order: the plot's fill and grid lie under the curves,
    // the rulers over the curves, and the hover boxes on top.
    drawPlotBackground(painter, plot);
    if (!m_trends.isEmpty())
        drawLegend(painter);
    drawCurves(painter, curves);
    if (m_rulersVisible) {
        for (PlotRuler *ruler : {m_ruler1.get(), m_ruler2.get()}) {
            // zoomToRulers and updateRulers measure from this rectangle, so it has to follow each
            // change of layout.
            ruler->setPlotRect(curves);
            ruler->draw(painter, curves);
        }
    }
    m_valueBox->draw(painter, curves);
    if (m_showEvents) {
        m_eventBox->draw(painter, QRect(QPoint(curves.left(), curves.bottom() + stripGap),
                                        QPoint(curves.right(), curves.bottom() + stripBottom)));
    }
}

// The axes are drawn after the grid so that their solid lines cover the ends of the dotted ones.
// The grid's pens stay inside the save and restore.
void TrendArea::drawPlotBackground(QPainter *painter, const QRect &plot)
{
    painter->fillRect(plot, m_plotColor);
    if (m_showGrid) {
        painter->save();
        drawTimeGrid(painter, plot);
        drawValueGrid(painter, plot);
        painter->restore();
    }
    drawAxes(painter, plot);
}

void TrendArea::setLegendPen(QPainter *painter, const QColor &color)
{
    // White would vanish on the page and on a white graph.
    painter->setPen(color == QColor(Qt::white) ? QColor(Qt::gray) : color);
}

void TrendArea::drawTimeGrid(QPainter *painter, const QRect &rect)
{
    painter->setPen(solidPen(m_axisColor, 1, Qt::DotLine));
    const int x0 = rect.left() + m_plotInset;
    const int x1 = rect.right() - m_plotInset;
    const int divisions = qMax(1, m_timeMajorTicks - 1);
    for (int i = 0; i < m_timeMajorTicks; ++i) {
        const double x = x0 + double(x1 - x0) * i / divisions;
        painter->drawLine(QLineF(x, rect.top(), x, rect.bottom()));
    }
}

void TrendArea::drawValueGrid(QPainter *painter, const QRect &rect)
{
    painter->setPen(solidPen(m_axisColor, 1, Qt::DotLine));
    const int y0 = rect.bottom() - m_plotInset;
    const int y1 = rect.top() + m_plotInset;
    const int divisions = qMax(1, m_valueMajorTicks - 1);
    for (int i = 0; i < m_valueMajorTicks; ++i) {
        const double y = y0 - double(y0 - y1) * i / divisions;
        painter->drawLine(QLineF(rect.left(), y, rect.right(), y));
    }
}

void TrendArea::drawAxes(QPainter *painter, const QRect &rect)
{
    painter->save();
    drawTimeAxis(painter, rect);
    // A station graph has one value axis per curve to the right of the plot in place of the shared
    // left and right axes.
    if (!m_stationKey.isEmpty()) {
        drawStationAxes(painter, rect);
    } else {
        drawLeftAxis(painter, rect);
        drawRightAxis(painter, rect);
    }
    drawDigitalLabels(painter, rect);
    painter->restore();
}

void TrendArea::drawTimeAxis(QPainter *painter, const QRect &rect)
{
    painter->setPen(solidPen(m_axisColor, thickPen));
    painter->drawLine(rect.left(), rect.bottom(), rect.right(), rect.bottom());
    const int x0 = rect.left() + m_plotInset;
    // The number of pixels between the insets, both ends counted, hence the +1.
    const int W = (rect.right() - m_plotInset) - x0 + 1;
    drawTicks(painter,
              {Qt::Horizontal, double(x0), double(W), double(rect.bottom()), 1, m_timeMajorTicks,
               m_timeMinorTicks, majorTick},
              m_axisColor);
    drawTimeLabels(painter, rect);
}

void TrendArea::drawTimeLabels(QPainter *painter, const QRect &rect)
{
    const int ps = pixelSize(painter);
    const int x0 = rect.left() + m_plotInset;
    const int W = (rect.right() - m_plotInset) - x0 + 1;
    const int divisions = qMax(1, m_timeMajorTicks - 1);
    // Half a label is a third of the tick distance, so a third stays free between neighbours: 600
    // pixels and 7 ticks give 100 pixels per division, half 33.3 and a label 66 wide, centred on
    // its tick.
    const double half = double(W) / divisions / 3;
    const int labelWidth = int(2 * half);
    const int labelHeight = labelLines * ps;
    const double begin = double(m_periodBegin.toMSecsSinceEpoch());
    const double end = double(m_periodEnd.toMSecsSinceEpoch());
    const int G = m_timeMajorTicks - 1 > 0 ? m_timeMajorTicks - 1 : 1;
    for (int i = 0; i < m_timeMajorTicks; ++i) {
        // The steps are equal in elapsed time but printed as local time: over one day with 7 ticks
        // they are 4 hours apart, and across a daylight saving change the clock readings step
        // unevenly.
        const auto msecs = qint64(begin + i * (end - begin) / G);
        const QString text =
            QDateTime::fromMSecsSinceEpoch(msecs, Qt::LocalTime).toString(timeLabelFormat);
        painter->drawText(QRectF(x0 + double(W) * i / divisions - half, rect.bottom() + labelGap,
                                 labelWidth, labelHeight),
                          Qt::AlignHCenter | Qt::AlignTop, text);
    }
}

void TrendArea::drawLeftAxis(QPainter *painter, const QRect &rect)
{
    painter->setPen(solidPen(m_axisColor, thickPen));
    painter->drawLine(rect.left(), rect.bottom(), rect.left(), rect.top());
    const int y0 = rect.bottom() - m_plotInset;
    const int H = y0 - (rect.top() + m_plotInset) + 1;
    // Direction −1 draws the ticks from the axis line to the left, away from the plot.
    drawTicks(painter,
              {Qt::Vertical, double(y0), double(H), double(rect.left()), -1, m_valueMajorTicks,
               m_valueMinorTicks, majorTick},
              m_axisColor);
    drawLeftAxisLabels(painter, rect);
}

// The ticks stand between the axis and the inset, pointing at the plot: the minor ones end two
// pixels short of the axis line.
void TrendArea::drawRightAxis(QPainter *painter, const QRect &rect)
{
    painter->setPen(solidPen(m_axisColor, thickPen));
    painter->drawLine(rect.right(), rect.bottom(), rect.right(), rect.top());
    const int I = m_plotInset;
    const int y0 = rect.bottom() - I;
    const int H = y0 - (rect.top() + I) + 1;
    drawTicks(painter,
              {Qt::Vertical, double(y0), double(H), double(rect.right() + I), -1, m_valueMajorTicks,
               m_valueMinorTicks, I},
              m_axisColor);
    drawRightAxisLabels(painter, rect);
}

void TrendArea::drawLeftAxisLabels(QPainter *painter, const QRect &rect)
{
    drawValueLabels(painter, rect, true);
}

void TrendArea::drawRightAxisLabels(QPainter *painter, const QRect &rect)
{
    drawValueLabels(painter, rect, false);
}

// Up to four curves share a side: their labels stand a text line apart as a block around each
// tick, each in its curve's colour.
void TrendArea::drawValueLabels(QPainter *painter, const QRect &rect, bool left)
{
    // A margin under 16 pixels is taken as no room for labels on that side; the left labels also
    // subtract those 16 from their width, which would otherwise turn negative.
    const int margin = left ? m_marginLeft : m_marginRight;
    if (margin < smallestLabelMargin)
        return;
    QList<const Trend *> side;
    for (const Trend *curve : qAsConst(m_trends)) {
        if (curve && (left ? curve->showLeft : curve->showRight))
            side.append(curve);
    }
    const int ps = pixelSize(painter);
    const int G = qMax(1, m_valueMajorTicks - 1);
    const int I = m_plotInset;
    const int y0 = rect.bottom() - I;
    const int H = y0 - (rect.top() + I) + 1;
    const int m = (10 * ps + 5) / 20;
    const int k = side.size();
    for (int j = 0; j < m_valueMajorTicks; ++j) {
        // Each text is centred in a box two pixel sizes high, so its middle lies one size below y.
        // At size 12 m is 6: one curve starts 12 above the tick and is centred on it; four curves
        // start 30 above and are centred at −18, −6, 6 and 18.
        double y = y0 - m - double(H) * j / G;
        if (k > 1 && k <= labelledPerSide)
            y -= (ps * k) / 2;
        else if (k == 1)
            y -= ps / 2;
        // At most four curves are labelled on a side, the first ones in list order.
        for (int n = 0; n < qMin(k, labelledPerSide); ++n) {
            const Trend &curve = *side.at(n);
            float min = 0.0F;
            float max = 0.0F;
            curve.getMinMax(min, max);
            // Tick j stands for min plus j shares of the range: 0 to 50 over 5 divisions gives 20
            // at j = 2.
            const double value = double(min) + double(max - min) / G * j;
            const QString text = QString::number(value, 'f', curve.decimals());
            painter->setPen(curve.color());
            if (left) {
                // The box ends 12 pixels left of the axis, clear of the 8-pixel major ticks: a
                // margin of 60 gives a box 44 wide, from 56 to 12 pixels left of it.
                painter->drawText(QRectF(rect.left() - (margin - smallestLabelMargin) - labelIndent,
                                         y, margin - smallestLabelMargin, 2 * ps),
                                  Qt::AlignRight | Qt::AlignVCenter, text);
            } else {
                painter->drawText(QRectF(rect.right() + I + 2, y, double(ps) * text.size(), 2 * ps),
                                  Qt::AlignLeft | Qt::AlignVCenter, text);
            }
            y += ps;
        }
    }
}

void TrendArea::drawStationAxes(QPainter *painter, const QRect &rect)
{
    const int ps = pixelSize(painter);
    const int P = stationAxisSpacing * ps;
    const int I = m_plotInset;
    // Keeps axes, labels and markers within nine columns beside the plot and between its top and
    // bottom rows; this is what cuts off a marker whose value lies outside the scale.
    painter->setClipRect(QRect(QPoint(rect.right(), rect.top()),
                               QPoint(rect.right() + stationAxisColumns * P - 1, rect.bottom())),
                         Qt::ReplaceClip);
    const int H = (rect.bottom() - I) - (rect.top() + I) + 1;
    const int divisions = qMax(1, m_valueMajorTicks - 1);
    const QPen tickPen = solidPen(m_axisColor, 1);
    int k = 1;
    for (const Trend *curve : qAsConst(m_trends)) {
        float min = 0.0F;
        float max = 0.0F;
        if (!curve)
            continue;
        curve->getMinMax(min, max);
        // A range of no size has no scale to show, and digital curves get their 0 and 1 from
        // drawDigitalLabels. The test comes before k is raised, so skipped curves leave no empty
        // column.
        if (max == min || !curve->showRight || curve->digital)
            continue;
        // The k-th axis drawn stands k spacings right of the plot: at a pixel size of 12, at 48,
        // 96 and 144 pixels.
        const int ax = rect.right() + k * P;
        ++k;
        painter->setPen(solidPen(curve->color(), 1));
        painter->drawLine(ax, rect.bottom(), ax, rect.top());
        painter->setPen(tickPen);
        for (int j = 0; j < m_valueMajorTicks; ++j) {
            const double yj = (rect.bottom() - I) - double(j) * H / divisions;
            painter->drawLine(QLineF(ax, yj, ax - minorTick, yj));
            const double value = double(min) + double(max - min) / divisions * j;
            // The box starts half a spacing above the tick and is one spacing high, so the number
            // is centred on the tick: with P = 48, from 24 above to 24 below.
            painter->drawText(QRectF(ax + 2, yj - (10 * P + 5) / 20, 3 * P, P),
                              Qt::AlignLeft | Qt::AlignVCenter,
                              QString::number(value, 'f', curve->decimals()));
        }
        float current = 0.0F;
        if (curve->lastSampleValue(current) && curve->unitsPerPixel != 0.0) {
            // A value beyond the scale points past the axis's end (clipped), never further than
            // a coordinate can go; one that is no number gets no marker.
            const double raw = (rect.bottom() - I) - double(current - min) / curve->unitsPerPixel;
            if (std::isnan(raw))
                continue;
            const double yv =
                qBound(rect.top() - offAxisMargin, raw, rect.bottom() + offAxisMargin);
            painter->setBrush(m_axisColor);
            // A triangle left of the axis with its tip 2 pixels from the line and its base 10
            // pixels away, so it points right at the value.
            const QPointF marker[] = {QPointF(ax - markerTip, yv),
                                      QPointF(ax - markerReach, yv - markerHalf),
                                      QPointF(ax - markerReach, yv + markerHalf)};
            painter->drawPolygon(marker, 3);
        }
    }
    // drawDigitalLabels runs next on the same painter and writes inside the plot, which the clip
    // would cut away.
    painter->setClipping(false);
}

void TrendArea::drawDigitalLabels(QPainter *painter, const QRect &rect)
{
    const int ps = pixelSize(painter);
    const int I = m_plotInset;
    const QRect inside(QPoint(rect.left(), rect.top() + I),
                       QPoint(rect.right(), rect.bottom() - I));
    for (const Trend *curve : qAsConst(m_trends)) {
        if (!curve || !curve->digital)
            continue;
        float min = 0.0F;
        float max = 0.0F;
        curve->getMinMax(min, max);
        const int H = (rect.bottom() - I) - (rect.top() + I) + 1;
        double unit = H > 0 ? double(max - min) / H : 1.0;
        // Written as a negation so that a result that is not a number falls back to 1 as well as
        // zero and negative ones; unit is a divisor below.
        if (!(unit > 0.0))
            unit = 1.0;
        const auto y = [&](double value) { return (rect.top() + I) + H - (value - min) / unit; };
        painter->setPen(curve->color());
        const struct
        {
            QString text;
            // The 1 sits a text height under its level, the 0 stands on its own. With a range of
            // −0.5 to 3.5 over 400 pixels from row 50, a pixel is 0.01: level 0 is at row 400 and
            // level 1 at row 300, so at size 12 the baselines are 400 and 312.
            double baseline;
        } labels[] = {{tr("0"), y(0.0)}, {tr("1"), y(1.0) + ps}};
        for (const auto &label : labels) {
            // Compared before it becomes a pixel row: a scale of no size puts it anywhere.
            if (!(label.baseline >= inside.top() && label.baseline < inside.bottom() + 1))
                continue;
            const int baseline = int(label.baseline);
            // The same label stands at both ends of the plot, so a lane can be read from either
            // side.
            for (const int x : {rect.left() + 2, rect.right() - I + 2}) {
                if (inside.contains(QPoint(x, baseline)))
                    painter->drawText(QPoint(x, baseline), label.text);
            }
        }
    }
}

void TrendArea::scaleCurves(const QRect &rect)
{
    // A period of 3600 seconds over 600 pixels gives 6 seconds per pixel. Period, scale and
    // rectangle are handed over together because both the curves and the marks in the event strip
    // are placed by them.
    const double secondsPerPixel = double(m_periodBegin.secsTo(m_periodEnd)) / rect.width();
    for (Trend *curve : qAsConst(m_trends)) {
        if (!curve)
            continue;
        curve->setDataPeriod(m_periodBegin, m_periodEnd);
        curve->setSecsPerPixel(secondsPerPixel);
        curve->setPlotRect(rect);
    }
}

void TrendArea::drawCurves(QPainter *painter, const QRect &rect)
{
    // Repeated here although paintGraph has done it for the event strip, since without the strip
    // this is the only call.
    scaleCurves(rect);
    for (Trend *curve : qAsConst(m_trends)) {
        if (curve)
            curve->drawCurve(painter);
    }
}

void TrendArea::drawEventBar(QPainter *painter, const QRect &rect)
{
    painter->setPen(solidPen(m_axisColor, thickPen));
    painter->setBrush(m_plotColor);
    painter->drawRect(rect);
    painter->drawLine(rect.left(), rect.top(), rect.right(), rect.top());
    const int I = m_plotInset;
    const int x0 = rect.left() + I;
    const int W = (rect.right() - I) - x0 + 1;
    // Direction −1 from the strip's top edge: the ticks point up towards the plot.
    drawTicks(painter,
              {Qt::Horizontal, double(x0), double(W), double(rect.top()), -1, m_timeMajorTicks,
               m_timeMinorTicks, majorTick},
              m_axisColor);
    // The same inset at left and right as the curves have, so that a mark stands straight below
    // its sample.
    const QRect marks(QPoint(rect.left() + I, rect.top()), QPoint(rect.right() - I, rect.bottom()));
    for (Trend *curve : qAsConst(m_trends)) {
        if (curve)
            curve->drawValidationMarks(painter, marks);
    }
}

QString TrendArea::legendText(const Trend &curve) const
{
    const QString description = curve.description();
    // Without a station reference there is nothing to look up: the description is used, or "Fixed
    // value" when the trend reference is empty too. With one, the description is followed by the
    // unit in brackets, and the station's list is asked only when there is no description.
    if (curve.lokRef().isEmpty()) {
        if (description.isEmpty() && curve.trendRef().isEmpty())
            return tr("Fixed value");
        return description;
    }
    if (!description.isEmpty()) {
        if (curve.unit().isEmpty())
            return description;
        return description + QLatin1Char('(') + curve.unit() + QLatin1Char(')');
    }
    if (!m_dbMemory)
        return QString();
    return listedDescriptions(m_dbMemory->station(curve.lokRef()), curve.trendRef());
}

QString TrendArea::listedDescriptions(const StationEntry &station, const QString &trendRef)
{
    QString text;
    for (const QString &item : station.secondList()) {
        if (!item.startsWith(trendRef))
            continue;
        // Takes the text between the first two bars: in "AI1|Flow|x" they stand at 3 and 8, so
        // mid(4, 4) gives "Flow". An item with fewer than two bars, or with a bar at its very
        // start, adds nothing; texts of several matching items are joined without a separator.
        const int first = item.indexOf(QLatin1Char('|'));
        const int second = first > 0 ? item.indexOf(QLatin1Char('|'), first + 1) : -1;
        if (first > 0 && second > 0)
            text += item.mid(first + 1, second - first - 1);
    }
    return text;
}

void TrendArea::drawLegend(QPainter *painter)
{
    const QRect window = painter->window();
    const int ps = pixelSize(painter);
    const QFontMetrics metrics = painter->fontMetrics();
    double x = window.left() + m_marginLeft;
    double y = window.bottom() - 2 * ps;
    // More than four curves keep one pixel size free at the right end.
    const int limit = window.right() - (m_trends.size() > labelledPerSide ? ps : 0);
    int columnWidth = 0;
    for (int i = 0; i < m_trends.size(); ++i) {
        const Trend *curve = m_trends.at(i);
        if (!curve)
            continue;
        const QString text = legendText(*curve);
        if (i > 0) {
            // Moves past the previous entry even if that one was not drawn. The first text that
            // does not fit therefore ends the legend, since the entries after it start beyond the
            // limit.
            x += columnWidth;
            columnWidth = 0;
            y = window.bottom() - 2 * ps;
        }
        // Text width plus 3 pixels: a text of 100 pixels at x = 60 puts the next entry at 163.
        columnWidth = qMax(columnWidth, metrics.horizontalAdvance(text) + legendPadding);
        if (x + columnWidth < limit + 1) {
            setLegendPen(painter, curve->color());
            painter->drawText(QRectF(x, y, double(ps) * text.size(), 2 * ps),
                              Qt::AlignLeft | Qt::AlignTop, text);
        }
    }
}

// Rulers.

QDateTime TrendArea::timeAtOffset(qint64 span, qint64 width, double offset, const QDateTime &base)
{
    // Falls back to base for an empty or inverted span, a plot of no width, and an offset left of
    // the plot or not a number. Otherwise 150 pixels of 600 over 3600 seconds give base plus 900
    // seconds.
    if (span <= 0 || width <= 0 || !(offset >= 0.0))
        return base;
    // Seconds per pixel as a fraction: a ruler at the right edge stands at the period's end.
    const float seconds = float(offset) * (float(span) / float(width));
    // Converting an infinite value to an integer is undefined, so it is caught before the cast,
    // which then drops fractions of a second.
    if (!std::isfinite(seconds))
        return base;
    const QDateTime result = base.addSecs(qint64(seconds));
    return result.isValid() ? result : base;
}

// Gives each ruler the time under its position and reports every curve's values at both times to
// the owner. It runs whether or not the rulers are shown; an invalid period leaves their old texts
// in place and reports nothing.
void TrendArea::updateRulers()
{
    if (!m_periodBegin.isValid() || !m_periodEnd.isValid())
        return;
    const qint64 span = m_periodBegin.secsTo(m_periodEnd);
    QDateTime times[2];
    PlotRuler *const rulers[2] = {m_ruler1.get(), m_ruler2.get()};
    for (int i = 0; i < 2; ++i) {
        PlotRuler &ruler = *rulers[i];
        const QDateTime t = timeAtOffset(span, qint64(ruler.plotRect.width()),
                                         ruler.position.x() - ruler.plotRect.left(), m_periodBegin);
        ruler.text = t.toString(rulerTimeFormat);
        ruler.setTime(t);
        times[i] = t;
    }
    for (const Trend *curve : qAsConst(m_trends)) {
        if (!curve)
            continue;
        QString texts[2];
        for (int i = 0; i < 2; ++i) {
            float value = 0.0F;
            // The value between samples comes first, the one before that time is the fallback. If
            // neither exists the text stays empty, and the owner is still called, so an earlier
            // value does not linger there.
            if (curve->interpolatedValue(times[i], value) || curve->valueBefore(times[i], value))
                texts[i] = QString::asprintf("%.*f", curve->decimals(), double(value));
        }
        m_owner.updateRulerValues(curve->nr, texts[0], texts[1]);
    }
}
