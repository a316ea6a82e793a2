// Copyright (c) Vistrel developers
// The plot area printed: the graph scaled to the page, a legend block with each curve's station
// and its values at the rulers, and the date and time of printing at the foot.
#include "trend/trendarea.h"

#include "core/clock.h"
#include "data/dbmemory.h"
#include "trend/plotruler.h"
#include "trend/trend.h"

#include <QFontInfo>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QLocale>
#include <QPainter>
#include <QPixmap>

namespace {

constexpr double rulerLabelRoom = 3.1; // pixel sizes above the plot for two ruler labels
constexpr int legendRoom = 10;         // pixel sizes below the plot for legend and footer
// Four legend lines of two pixel sizes each fill 8 of the 10 in legendRoom and the footer takes
// the last 2, so a higher count here needs more legendRoom as well.
constexpr int printedEntriesPerColumn = 4;
constexpr int printedLegendPadding = 3;
constexpr int printedStripRoom = 40;
constexpr int printedStripTop = 50; // below the plot's bottom, the strip's room included
constexpr int printedStripBottom = 67;
constexpr int printedAxisSpacing = 5; // pixel sizes of the footer font per station axis
constexpr int printedAxisLimit = 20;
constexpr int footerPointSize = 9;
constexpr int footerWeight = 75;

int printPixelSize(const QPainter *painter)
{
    return QFontInfo(painter->font()).pixelSize();
}

} // namespace

// Whole seconds since m_periodBegin are divided by the scale and counted from x0: at 108 seconds
// per pixel and x0 = 50, a time six hours in gives 50 + 21600 / 108 = 250. Times before the period
// come out left of x0.
float TrendArea::xForTime(const QDateTime &t, float secsPerPixel, double x0) const
{
    if (!t.isValid() || !(secsPerPixel > 0.0F))
        return float(x0);
    return float(x0) + float(m_periodBegin.secsTo(t)) / secsPerPixel;
}

// Carves the plot out of the page window in two stages, first the bands for ruler labels, legend
// and event strip, then the widget's own margins. printFooter changes the painter's font on the
// way, so the measuring steps cannot be reordered freely.
void TrendArea::printGraph(QPainter *painter)
{
    const int ps = printPixelSize(painter);
    const QRect window = painter->window();
    QRect plot = window;
    plot.setTop(int(window.top() + rulerLabelRoom * ps));
    plot.setBottom(window.bottom() - legendRoom * ps);
    if (m_trends.size() > printedEntriesPerColumn)
        plot.setRight(window.right() - 2 * ps);
    if (m_showEvents)
        plot.setBottom(plot.bottom() - printedStripRoom);

    printLegend(painter, window, plot.right());
    printFooter(painter, window, 2 * ps);

    const int I = m_plotInset;
    // A widget with no room inside its margins and insets gets legend and footer only, both
    // printed by now.
    if (width() <= m_marginLeft + m_marginRight + 2 * I ||
        height() <= m_marginTop + m_marginBottom + 2 * I)
        return;
    // Measured again because printFooter left its own font on the painter; the room for the
    // station axes counts in that size.
    const int ps9 = printPixelSize(painter);
    int extra = 0;
    // Each curve adds 5 pixel sizes up to a limit of 20: at 12 pixels, three curves take 180 and
    // four or more take 240.
    if (!m_stationKey.isEmpty() && !m_trends.isEmpty())
        extra = qMin(printedAxisSpacing * ps9 * m_trends.size(), printedAxisLimit * ps9);
    plot.setBottom(plot.bottom() - m_marginBottom);
    plot.setTop(plot.top() + m_marginTop);
    plot.setLeft(plot.left() + m_marginLeft);
    plot.setRight(plot.right() - m_marginRight - extra);
    const QRect curves = plot.adjusted(I, I, -I, -I);
    if (m_showEvents) {
        // The marks stand under the samples as the page places them.
        scaleCurves(curves);
        drawEventBar(painter, QRect(QPoint(plot.left(), plot.bottom() + printedStripTop),
                                    QPoint(plot.right(), plot.bottom() + printedStripBottom)));
    }
    drawPlotBackground(painter, plot);
    drawCurves(painter, curves);
    printRulers(painter, curves);
}

// Station 7 named Nord, with description Level and unit m, gives "007 Nord - Level(m)", followed
// by "[1:2.50 2:]" when only the first ruler finds a value. Without a station the text starts from
// the bare description.
QString TrendArea::printedLegendText(const Trend &curve) const
{
    const QString description = curve.description();
    QString text;
    if (!curve.lokRef().isEmpty()) {
        const StationEntry none;
        const StationEntry &station = m_dbMemory && m_dbMemory->hasStation(curve.lokRef())
                                          ? m_dbMemory->station(curve.lokRef())
                                          : none;
        text = QStringLiteral("%1 ").arg(station.referenceNumber(), 3, 10, QLatin1Char('0')) +
               station.name() + QLatin1String(" - ");
        if (!description.isEmpty()) {
            text += description;
            if (!curve.unit().isEmpty())
                text += QLatin1Char('(') + curve.unit() + QLatin1Char(')');
        } else {
            text += listedDescriptions(station, curve.trendRef());
        }
    } else if (!curve.trendRef().isEmpty() || !description.isEmpty()) {
        text = description;
    } else {
        text = tr("Fixed value");
    }
    if (!m_rulersVisible)
        return text;
    QString values[2];
    const PlotRuler *const rulers[2] = {m_ruler1.get(), m_ruler2.get()};
    for (int i = 0; i < 2; ++i) {
        float value = 0.0F;
        // An empty string stands for no value, be it that the ruler has no valid time or that the
        // curve has nothing before it. The bracket is dropped only when both stay empty.
        if (rulers[i]->time().isValid() && curve.valueBefore(rulers[i]->time(), value))
            values[i] = QString::asprintf("%.*f", curve.decimals(), double(value));
    }
    if (!values[0].isEmpty() || !values[1].isEmpty())
        text += QStringLiteral("[1:%1 2:%2]").arg(values[0], values[1]);
    return text;
}

void TrendArea::printLegend(QPainter *painter, const QRect &window, int right)
{
    const int ps = printPixelSize(painter);
    const int lineHeight = 2 * ps;
    const QFontMetrics metrics = painter->fontMetrics();
    const double top = window.bottom() - legendRoom * ps;
    double x = window.left() + m_marginLeft;
    double y = top;
    int columnWidth = 0;
    const QList<Trend *> snapshot = m_trends;
    for (int i = 0; i < snapshot.size(); ++i) {
        const Trend *curve = snapshot.at(i);
        if (!curve)
            continue;
        const QString text = printedLegendText(*curve);
        if (i > 0 && i % printedEntriesPerColumn == 0) {
            x += columnWidth;
            columnWidth = 0;
            y = top;
        }
        columnWidth = qMax(columnWidth, metrics.horizontalAdvance(text) + printedLegendPadding);
        // columnWidth is the widest text of the column so far, so an entry is left out when it or
        // a wider one above it would pass the right edge; its line then stays blank.
        if (x + columnWidth < right + 1) {
            setLegendPen(painter, curve->color());
            painter->drawText(QRectF(x, y, double(lineHeight) * text.size(), lineHeight),
                              Qt::AlignLeft | Qt::AlignTop, text);
        }
        y += lineHeight;
    }
}

// Font and pen stay changed on the painter afterwards, and printGraph counts on that when it sizes
// the station axes. lineHeight comes from the font in use before the change.
void TrendArea::printFooter(QPainter *painter, const QRect &window, int lineHeight)
{
    QFont font = painter->font();
    font.setWeight(footerWeight);
    font.setItalic(true);
    font.setPointSize(footerPointSize);
    painter->setFont(font);
    painter->setPen(QColor(0, 0, 0));
    const QDateTime printed = Clock::instance().now();
    const QLocale locale;
    const QString text = tr("Created on: ") + locale.toString(printed.date(), QLocale::LongFormat) +
                         QLatin1String("  ") +
                         locale.toString(printed.time(), QLocale::ShortFormat);
    painter->drawText(QRectF(window.left(), window.top() + window.height() - lineHeight,
                             window.width(), lineHeight),
                      Qt::AlignHCenter | Qt::AlignTop, text);
}

void TrendArea::printRulers(QPainter *painter, const QRect &plot)
{
    if (!m_rulersVisible || !m_periodBegin.isValid() || !m_periodEnd.isValid())
        return;
    // QRect::right() is the last pixel inside, hence the + 1: a day across 800 pixels gives 86400
    // / 800 = 108 seconds per pixel.
    const float secondsPerPixel =
        float(m_periodBegin.secsTo(m_periodEnd)) / float(plot.right() - plot.left() + 1);
    for (const PlotRuler *ruler : {m_ruler1.get(), m_ruler2.get()}) {
        const float x = xForTime(ruler->time(), secondsPerPixel, plot.left());
        // A ruler earlier than the period is skipped. One without a valid time gets plot.left()
        // from xForTime and so is drawn at the left edge.
        if (x < plot.left())
            continue;
        PlotRuler copy = *ruler; // the page's ruler; the widget's stays where it is
        copy.setPlotRect(plot);
        copy.setPosition(QPointF(double(x), plot.top()));
        copy.draw(painter, plot);
    }
}

// Paints into a pixmap of the band's size while the widget itself takes that size for a moment,
// less the height of a stamp text line at the bottom. The result is true on every path, an empty
// band included.
bool TrendArea::paintOnPage(QPainter &painter, const QRectF &band, const QFont &stampFont,
                            int points)
{
    const int width = int(band.width());
    const int height = int(band.height());
    if (width <= 0 || height <= 0)
        return true;
    QPixmap pixmap(width, height);
    pixmap.fill(palette().color(backgroundRole()));
    QPainter onPixmap(&pixmap);
    QFont graphFont = font();
    graphFont.setPointSize(points);
    onPixmap.setFont(graphFont);
    const int textRoom = int(QFontMetricsF(stampFont).boundingRect(QStringLiteral("MMM")).height());
    const QRect own = geometry();
    // The widget must get its own geometry back after paintGraph, so no return may come between
    // the two setGeometry calls.
    setGeometry(0, 0, width, height - textRoom);
    paintGraph(&onPixmap);
    setGeometry(own);
    onPixmap.end();
    painter.drawPixmap(QRect(0, int(band.top()), width, height), pixmap);
    return true;
}
