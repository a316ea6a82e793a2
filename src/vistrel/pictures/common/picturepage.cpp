// Copyright (c) Vistrel developers
#include "pictures/common/picturepage.h"

#include "core/clock.h"
#include "pictures/common/stationgraph.h"
#include "ui/prompter.h"

#include <QDateTime>
#include <QFontMetricsF>
#include <QLocale>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>

namespace {
// Lays out and draws one page in the units of the target device. print() sets up the printer and
// its dialog, then hands an open painter to paint(), which draws the title, the stamp, the graph
// and the picture in that order. The depth of the title decides where the picture starts, and the
// graph band decides where it ends. The graph draws itself when it can and is otherwise rendered
// like the picture.
constexpr int titlePoints = 24;
constexpr int graphPoints = 22;
constexpr int titleGap = 40;
constexpr int stampLeft = 80;
constexpr int stampGap = 36;
constexpr int pageMargin = 80;
constexpr int bandGap = 40;
constexpr int thirds = 3;

/// Renders the widget whole into the area, keeping its aspect ratio.
void renderInto(QPainter &painter, QWidget *widget, const QRectF &area)
{
    // A widget without size would divide by zero below, and a page too short for its title leaves
    // an empty area.
    if (!widget || widget->width() <= 0 || widget->height() <= 0 || area.isEmpty())
        return;
    // The smaller ratio fits both ways: a widget of 800 x 400 in an area of 1600 x 1000 gives 2
    // and 2.5, so it is drawn at 2 as 1600 x 800 from the top left corner.
    const qreal scale = std::min(area.width() / widget->width(), area.height() / widget->height());
    painter.save();
    painter.translate(area.topLeft());
    painter.scale(scale, scale);
    widget->render(&painter, QPoint(), QRegion(), QWidget::DrawChildren);
    painter.restore();
}
} // namespace

QRectF PicturePage::graphBand(qreal width, qreal height)
{
    const qreal third = height / thirds;
    // For a height of 3000 the band starts at 2000 and is 960 high.
    return QRectF(0, 2 * third, width, third - bandGap);
}

QRectF PicturePage::pictureArea(qreal width, qreal height, qreal titleDepth, bool withGraph)
{
    const qreal top = titleDepth + titleGap;
    // With a height of 3000 and a title depth of 100 the area starts at 140 and is 1820 high; it
    // ends at 1960, 40 above the graph band.
    if (withGraph)
        return QRectF(0, top, width, 2 * (height / thirds) - top - bandGap);
    return QRectF(0, top, width, height - titleDepth - pageMargin);
}

void PicturePage::paint(QPainter &painter, QPaintDevice &device, const QString &title,
                        QWidget *picture, QWidget *graph)
{
    const qreal width = device.width();
    const qreal height = device.height();
    // Kept before the title font is set, since the stamp and the graph use the painter's original
    // font.
    const QFont stampFont = painter.font();
    QFont titleFont = stampFont;
    titleFont.setPointSize(titlePoints);
    titleFont.setWeight(QFont::Normal);
    titleFont.setUnderline(false);

    painter.setFont(titleFont);
    // Measured for the device, so that the sizes match its resolution and not the screen's.
    const QFontMetricsF titleMetrics(titleFont, &device);
    const QSizeF titleSize = titleMetrics.size(Qt::TextSingleLine, title);
    painter.drawText(QPointF(int(width / 2) - int(titleSize.width() / 2),
                             titleSize.height() + titleGap),
                     title);
    const qreal depth = titleSize.height() + titleMetrics.descent();

    painter.setFont(stampFont);
    const QFontMetricsF stampMetrics(stampFont, &device);
    const QLocale locale;
    const QDateTime now = Clock::instance().now();
    const QString stamp = locale.toString(now.date(), QLocale::LongFormat) +
                          QStringLiteral("  ") + locale.toString(now.time(), QLocale::ShortFormat);
    painter.drawText(QPointF(stampLeft, depth - stampMetrics.xHeight() + stampGap), stamp);

    const QRectF band = graphBand(width, height);
    if (graph) {
        auto *station = dynamic_cast<StationGraph *>(graph);
        if (!station || !station->paintOnPage(painter, band, stampFont, graphPoints))
            renderInto(painter, graph, band);
    }
    renderInto(painter, picture, pictureArea(width, height, depth, graph != nullptr));
}

bool PicturePage::print(QWidget *parent, const QString &title, QWidget *picture, QWidget *graph)
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setPageOrientation(QPageLayout::Landscape);
    printer.setDocName(title);
    QPrintDialog dialog(&printer, parent);
    if (Prompter::instance().exec(dialog) != QDialog::Accepted)
        return false;
    QPainter painter;
    if (!painter.begin(&printer))
        return false;
    paint(painter, printer, title, picture, graph);
    painter.end();
    return true;
}
