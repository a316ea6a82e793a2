// Copyright (c) Vistrel developers
#include "pictures/svg/engine/svgtext.h"

#include "pictures/svg/engine/svgdrawstates.h"
#include "pictures/svg/engine/svgfont.h"

#include <QPainter>
#include <QTextLayout>

#include <array>

namespace vsvg {

namespace {

// Text is laid out at this pixel size and scaled back, so that small sizes do not round.
constexpr double layoutPixelSize = 100;
constexpr double lineSpacing = 1.1;
// A line width that never wraps, well inside QTextLayout's fixed-point range.
constexpr double unboundedLineWidth = 1 << 24;
// Italic overhang and accents may reach past a line's natural rectangle.
constexpr double overhang = 0.2;

struct Paragraph
{
    QString text;
    QVector<QTextLayout::FormatRange> formats;
};

QFont layoutFont(const QFont &font, double scale)
{
    QFont scaled = font;
    scaled.setPixelSize(qMax(1, int(font.pointSizeF() * scale)));
    return scaled;
}

} // namespace

QSvgText::QSvgText(QSvgNode *parent, const QPointF &coord)
    : QSvgNode(parent)
    , m_coord(coord)
{
}

QSvgText::~QSvgText()
{
    for (QSvgTspan *tspan : m_tspans)
        delete tspan;
}

void QSvgText::setTextArea(const QSizeF &size)
{
    m_size = size;
    m_textArea = true;
}

void QSvgText::addTspan(QSvgTspan *tspan)
{
    m_tspans.push_back(tspan);
}

void QSvgText::addText(const QString &text)
{
    auto *chunk = new QSvgTspan(this, false);
    chunk->setWhitespaceMode(m_mode);
    chunk->setText(text);
    m_tspans.push_back(chunk);
}

void QSvgText::setValueText(const QString &text)
{
    std::size_t index = 0;
    switch (m_tspans.size()) {
    case 1: index = 0; break;
    case 3: index = 1; break;
    case 5: index = 3; break;
    default: return;
    }
    if (QSvgTspan *chunk = m_tspans[index])
        chunk->setText(text);
}

void QSvgText::draw(QPainter *painter, QSvgDrawStates &states)
{
    applyStyleSet(painter, states);
    const double pointSize = painter->font().pointSizeF();
    // A font given in pixels (or of no size) has no point size to scale by.
    if (!(pointSize > 0)) {
        revertStyleSet(painter, states);
        return;
    }
    const double opacity = painter->opacity();
    painter->setOpacity(opacity * states.fillOpacity);
    const double scale = layoutPixelSize / pointSize;
    const Qt::Alignment anchor = states.textAnchor;
    const QTransform world = painter->worldTransform();
    painter->scale(1 / scale, 1 / scale);

    double px = m_coord.x() * scale;
    const double py = m_coord.y() * scale;
    const QSizeF size = m_size * scale;
    if (m_textArea) {
        if (anchor == Qt::AlignHCenter)
            px += size.width() / 2;
        else if (anchor == Qt::AlignRight)
            px += size.width();
    }

    std::vector<Paragraph> paragraphs(1);
    bool appendSpace = false;
    for (QSvgTspan *chunk : m_tspans) {
        if (!chunk) {
            if (!m_textArea)
                continue;
            Paragraph &current = paragraphs.back();
            if (current.text.isEmpty()) {
                // An empty line still takes a line's height.
                current.text = QStringLiteral(" ");
                QTextLayout::FormatRange range;
                range.start = 0;
                range.length = 1;
                range.format.setFont(layoutFont(painter->font(), scale));
                current.formats.append(range);
            }
            appendSpace = false;
            paragraphs.emplace_back();
            continue;
        }
        chunk->applyStyleSet(painter, states);
        Paragraph &current = paragraphs.back();
        QString newText = chunk->text();
        const bool collapse = chunk->whitespaceMode() == WhitespaceMode::Default;
        // A line break in the source is white space between words; kept text turns its tabs
        // into spaces too.
        newText.replace(QLatin1Char('\n'), QLatin1Char(' '));
        if (!collapse)
            newText.replace(QLatin1Char('\t'), QLatin1Char(' '));
        const bool characterData = !chunk->isTspan();
        const bool prependSpace = !appendSpace && characterData && collapse
                                  && !current.text.isEmpty()
                                  && newText.startsWith(QLatin1Char(' '));
        if (appendSpace || prependSpace)
            current.text.append(QLatin1Char(' '));
        bool appendSpaceNext = characterData && collapse && newText.endsWith(QLatin1Char(' '));
        if (collapse) {
            newText = newText.simplified();
            if (newText.isEmpty())
                appendSpaceNext = false;
        }
        QTextLayout::FormatRange range;
        range.start = current.text.length();
        range.length = newText.length();
        range.format.setFont(layoutFont(painter->font(), scale));
        // An outline without paint draws nothing, but would make the glyphs paths.
        const QPen &pen = painter->pen();
        if (pen.style() != Qt::NoPen && pen.brush().style() != Qt::NoBrush)
            range.format.setTextOutline(pen);
        range.format.setForeground(painter->brush());
        if (appendSpace) {
            if (!current.formats.isEmpty())
                ++current.formats.last().length;
        } else if (prependSpace) {
            --range.start;
            ++range.length;
        }
        current.formats.append(range);
        current.text.append(newText);
        appendSpace = appendSpaceNext;
        chunk->revertStyleSet(painter, states);
    }

    QRectF covered;
    if (states.svgFont) {
        QStringList lines;
        for (const Paragraph &paragraph : paragraphs)
            lines.append(paragraph.text);
        covered = states.svgFont->draw(painter, m_coord * scale, lines.join(QLatin1Char('\n')),
                                       pointSize * scale, anchor);
    } else {
        const QFont baseFont = layoutFont(painter->font(), scale);
        QTextOption option;
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        double y = 0;
        bool firstLine = true;
        bool full = false;
        for (const Paragraph &paragraph : paragraphs) {
            QTextLayout layout(paragraph.text, baseFont, painter->device());
            layout.setTextOption(option);
            layout.setFormats(paragraph.formats);
            layout.beginLayout();
            int linesToDraw = 0;
            for (QTextLine line = layout.createLine(); line.isValid();
                 line = layout.createLine()) {
                line.setLineWidth(size.width() != 0 ? size.width() : unboundedLineWidth);
                double x = 0;
                if (anchor == Qt::AlignHCenter)
                    x = -line.naturalTextWidth() / 2;
                else if (anchor == Qt::AlignRight)
                    x = -line.naturalTextWidth();
                if (firstLine && !m_textArea)
                    y -= line.ascent();          // coord is the baseline
                firstLine = false;
                line.setPosition(QPointF(x, y));
                const bool tooWide = size.width() != 0 && line.naturalTextWidth() > size.width();
                const bool tooLow = size.height() != 0 && y + line.height() > size.height();
                if (tooWide || tooLow) {
                    // Within a height this line and all later text stay out; without one
                    // the line is still drawn and only the rest is dropped.
                    if (size.height() == 0)
                        ++linesToDraw;
                    full = true;
                    break;
                }
                ++linesToDraw;
                y += lineSpacing * line.height();
            }
            layout.endLayout();
            for (int i = 0; i < linesToDraw; ++i) {
                const QTextLine line = layout.lineAt(i);
                line.draw(painter, QPointF(px, py));
                if (line.naturalTextWidth() <= 0)
                    continue;                    // an empty line covers nothing
                const double margin = overhang * line.height();
                covered |= line.naturalTextRect().translated(px, py).adjusted(-margin, 0,
                                                                               margin, 0);
            }
            if (full)
                break;
        }
    }
    recordPaint(painter, covered);

    painter->setWorldTransform(world);
    painter->setOpacity(opacity);
    revertStyleSet(painter, states);
}

} // namespace vsvg
