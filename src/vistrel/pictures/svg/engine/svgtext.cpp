// Copyright (c) Vistrel developers
#include "pictures/svg/engine/svgtext.h"

#include "pictures/svg/engine/svgdrawstates.h"
#include "pictures/svg/engine/svgfont.h"

#include <QPainter>
#include <QTextLayout>

#include <algorithm>
#include <array>
#include <memory>
#include <optional>

namespace vsvg {

namespace {

// Text is laid out at this pixel size and scaled back, so that small sizes do not round.
constexpr double layoutPixelSize = 100;
constexpr double lineSpacing = 1.1;
// A line width that never wraps, well inside QTextLayout's fixed-point range.
constexpr double unboundedLineWidth = 1 << 24;
// Italic overhang and accents may reach past a line's natural rectangle.
constexpr double overhang = 0.2;

// The scale belongs to the whole text, so spans keep their proportions: in a 12 point text a 24
// point span is laid out at 200 pixels. QFont refuses a pixel size of 0 or less, hence the lower
// bound of 1.
QFont layoutFont(const QFont &font, double scale)
{
    QFont scaled = font;
    scaled.setPixelSize(qMax(1, int(font.pointSizeF() * scale)));
    return scaled;
}

// The text layout paints glyphs without a foreground in the pen's colour: a text with no fill
// gets a transparent one, so that only its outline shows.
QBrush textForeground(const QBrush &fill)
{
    static const QBrush none(Qt::transparent);
    return fill.style() == Qt::NoBrush ? none : fill;
}

// The list entry that places a character: the span's own, else the text's.
std::optional<double> listEntry(const QVector<double> &own, int ownIndex,
                                const QVector<double> &outer, int outerIndex)
{
    // There are two indices because a span's list counts from the start of the span and the text's
    // list from the start of the text. No value means that neither list reaches this far, and the
    // character simply follows the one before.
    if (ownIndex < own.size())
        return own.at(ownIndex);
    if (outerIndex < outer.size())
        return outer.at(outerIndex);
    return std::nullopt;
}

// Up to `absoluteEntries` values of x and y are disregarded, while a single dx or dy is enough to
// count.
bool hasEntries(const QSvgTextPositions &positions, int absoluteEntries)
{
    return positions.x.size() > absoluteEntries || positions.y.size() > absoluteEntries ||
           !positions.dx.isEmpty() || !positions.dy.isEmpty();
}

} // namespace

/// One line of text with its format ranges; `chunks` holds the chunk of each range.
struct QSvgText::Paragraph
{
    QString text;
    QVector<QTextLayout::FormatRange> formats;
    // Runs parallel to `formats`: both are appended to together, so one index serves both. The
    // entry is null for the space that fills an empty line.
    QVector<const QSvgTspan *> chunks;
};

QSvgText::QSvgText(QSvgNode *parent, const QPointF &coord)
    : QSvgNode(parent)
    , m_coord(coord)
{
}

// The text owns its chunks. Null entries, which mark line breaks, are harmless to delete.
QSvgText::~QSvgText()
{
    for (QSvgTspan *tspan : m_tspans)
        delete tspan;
}

// A width or height of 0 sets no limit in that direction.
void QSvgText::setTextArea(const QSizeF &size)
{
    m_size = size;
    m_textArea = true;
}

// Takes ownership. A null is stored as well, and draw reads it as a line break in a text area.
void QSvgText::addTspan(QSvgTspan *tspan)
{
    m_tspans.push_back(tspan);
}

// Plain text is wrapped in a chunk that is not a tspan, which draw relies on when it joins white
// space. The chunk takes the white space mode in force now, so a later change affects only later
// text.
void QSvgText::addText(const QString &text)
{
    auto *chunk = new QSvgTspan(this, false);
    chunk->setWhitespaceMode(m_mode);
    chunk->setText(text);
    m_tspans.push_back(chunk);
}

// The number of entries alone decides which one takes the text: the first of one, the second of
// three, the fourth of five. With any other number, or a null in that place, nothing changes.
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

// Works in two passes. The first walks the chunks, applies each one's style just long enough to
// copy its font, pen and brush into a format range, and joins their text into paragraphs. The
// second draws these with the text's own style in force, by one of three ways: character by
// character positions, an SVG font, or ordinary line layout.
void QSvgText::draw(QPainter *painter, QSvgDrawStates &states)
{
    applyStyleSet(painter, states);
    const double pointSize = painter->font().pointSizeF();
    // A font given in pixels (or of no size) has no point size to scale by.
    if (!(pointSize > 0)) {
        // The style is already applied, so leaving early has to revert it too.
        revertStyleSet(painter, states);
        return;
    }
    const double opacity = painter->opacity();
    painter->setOpacity(opacity * states.fillOpacity);
    // At 12 points the scale is 100 / 12, about 8.33. An x of 24 becomes 200 layout units, and the
    // painter, shrunk by the same factor, puts it back at 24.
    const double scale = layoutPixelSize / pointSize;
    // Read before the chunks apply their styles, so the anchor is that of the text itself.
    const Qt::Alignment anchor = states.textAnchor;
    const QTransform world = painter->worldTransform();
    painter->scale(1 / scale, 1 / scale);

    double px = m_coord.x() * scale;
    const double py = m_coord.y() * scale;
    const QSizeF size = m_size * scale;
    // Each line is later shifted left by half or all of its width, so in an area the reference
    // point must first move to the middle or the right edge.
    if (m_textArea) {
        if (anchor == Qt::AlignHCenter)
            px += size.width() / 2;
        else if (anchor == Qt::AlignRight)
            px += size.width();
    }

    // One paragraph is there from the start, so back() and front() are valid even without chunks.
    std::vector<Paragraph> paragraphs(1);
    // A trailing space is held back until another chunk follows, so the end of a line gets none.
    bool appendSpace = false;
    for (QSvgTspan *chunk : m_tspans) {
        if (!chunk) {
            // Outside a text area a break has no effect, which keeps the whole text in the first
            // paragraph.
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
                current.chunks.append(nullptr);
            }
            // The space held back would end the line, so it is dropped.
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
        // Only character data hands on the spaces at its edges; those inside a collapsing tspan
        // are trimmed away. "Hello " followed by a tspan "big" thus gives "Hello", then one space,
        // then "big".
        const bool characterData = !chunk->isTspan();
        const bool prependSpace = !appendSpace && characterData && collapse
                                  && !current.text.isEmpty()
                                  && newText.startsWith(QLatin1Char(' '));
        if (appendSpace || prependSpace)
            current.text.append(QLatin1Char(' '));
        bool appendSpaceNext = characterData && collapse && newText.endsWith(QLatin1Char(' '));
        if (collapse) {
            // A chunk of nothing but spaces has had its single space added above, if one was due,
            // so it must not ask for a second.
            newText = newText.simplified();
            if (newText.isEmpty())
                appendSpaceNext = false;
        }
        QTextLayout::FormatRange range;
        // Taken after the joining space is in the text, so in "Hello big" the second range starts
        // at 6.
        range.start = current.text.length();
        range.length = newText.length();
        range.format.setFont(layoutFont(painter->font(), scale));
        // An outline without paint draws nothing, but would make the glyphs paths.
        const QPen &pen = painter->pen();
        if (pen.style() != Qt::NoPen && pen.brush().style() != Qt::NoBrush)
            range.format.setTextOutline(pen);
        range.format.setForeground(textForeground(painter->brush()));
        // The joining space needs a format as well. A trailing space goes to the chunk it came
        // from, whose range grows from 5 to 6 in "Hello big"; a leading one goes to the new range,
        // which starts one earlier. The ranges therefore cover the text without gaps, and
        // drawPositioned depends on that when it walks through them.
        if (appendSpace) {
            if (!current.formats.isEmpty())
                ++current.formats.last().length;
        } else if (prependSpace) {
            --range.start;
            ++range.length;
        }
        current.formats.append(range);
        current.chunks.append(chunk);
        current.text.append(newText);
        appendSpace = appendSpaceNext;
        // The range holds its own copies of font, pen and brush, so the chunk's style can go
        // before anything is painted.
        chunk->revertStyleSet(painter, states);
    }

    QRectF covered;
    // The first paragraph is the whole text here, since breaks are skipped outside a text area.
    if (!m_textArea && !states.svgFont && hasCharacterPositions()) {
        covered = drawPositioned(painter, paragraphs.front(), scale, anchor);
    } else if (states.svgFont) {
        // An SVG font takes the lines as one string, so the format ranges of the chunks play no
        // part in this branch.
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
                // A line is positioned by its top. Raising the first by its ascent puts its
                // baseline on the coordinate, whereas in a text area the top of the line stays on
                // the top edge.
                if (firstLine && !m_textArea)
                    y -= line.ascent();          // coord is the baseline
                firstLine = false;
                line.setPosition(QPointF(x, y));
                // Wrapping may break anywhere, so a line is still too wide only when it cannot be
                // broken further. For the height, take an area of 250 units and lines of 120: the
                // second starts at 132 and would end at 252, so it stays out.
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
            // Drawing waits for endLayout, and the count leaves out a line that was laid out but
            // did not fit.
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
    // Recorded while the painter is still scaled, since the covered area is in layout units.
    recordPaint(painter, covered);

    // The saved transform is put back instead of scaling up again, which could leave a rounding
    // error.
    painter->setWorldTransform(world);
    painter->setOpacity(opacity);
    revertStyleSet(painter, states);
}

bool QSvgText::hasCharacterPositions() const
{
    // The text's first x and y are its coord.
    if (hasEntries(m_positions, 1))
        return true;
    // A span has no coordinate taken out of its lists, so its first x or y already counts. Line
    // breaks are null and are passed over.
    return std::any_of(m_tspans.cbegin(), m_tspans.cend(), [](const QSvgTspan *chunk) {
        return chunk && hasEntries(chunk->positions(), 0);
    });
}

// Splits the text into runs, each with one format and one starting point, lays them out singly,
// shifts them for the anchor and only then draws them. The pen carries the position from run to
// run. Returns the covered area in scaled units.
QRectF QSvgText::drawPositioned(QPainter *painter, const Paragraph &paragraph, double scale,
                                Qt::Alignment anchor) const
{
    struct Run
    {
        int start;
        int length;
        // Index into the paragraph's formats and chunks.
        int format;
        QPointF origin; // scaled units, on the baseline
        // Null until closeRun lays the run out, which also sets the advance.
        std::unique_ptr<QTextLayout> layout;
        double advance;
    };
    const QString &text = paragraph.text;
    std::vector<Run> runs;
    std::vector<std::size_t> anchorStarts; // the run each anchored chunk opens
    QPointF pen(m_coord * scale);
    int format = 0;
    int character = 0; // counted in characters, not units
    int chunkCharacter = 0;

    // Lays out the last run, whose length is final by now, and moves the pen to its end. Does
    // nothing before the first run.
    const auto closeRun = [&]() {
        if (runs.empty())
            return;
        Run &run = runs.back();
        QTextLayout::FormatRange range = paragraph.formats.at(run.format);
        // The layout holds only the run's own text, so the range must start at 0 instead of at its
        // place in the paragraph.
        range.start = 0;
        range.length = run.length;
        run.layout = std::make_unique<QTextLayout>(text.mid(run.start, run.length),
                                                   range.format.font(), painter->device());
        run.layout->setFormats({range});
        run.layout->beginLayout();
        QTextLine line = run.layout->createLine();
        line.setLineWidth(unboundedLineWidth);
        // Puts the baseline at height 0, so that drawing at the origin sets the text on it.
        line.setPosition(QPointF(0, -line.ascent()));
        run.layout->endLayout();
        run.advance = line.horizontalAdvance();
        pen = run.origin + QPointF(run.advance, 0);
    };

    for (int i = 0; i < text.size(); ++i) {
        // The second half of a surrogate pair stays with the first and uses up no list entry,
        // since the lists count characters.
        if (text.at(i).isLowSurrogate() && !runs.empty()) {
            ++runs.back().length;
            continue;
        }
        int nextFormat = format;
        // A loop and not a single step, because a chunk without text leaves a range of length 0 to
        // pass over.
        while (nextFormat + 1 < paragraph.formats.size() &&
               i >=
                   paragraph.formats.at(nextFormat).start + paragraph.formats.at(nextFormat).length)
            ++nextFormat;
        // A new chunk reads its own lists from their first entry; the text's lists carry on.
        if (nextFormat != format)
            chunkCharacter = 0;
        const QSvgTspan *chunk = paragraph.chunks.value(nextFormat);
        static const QSvgTextPositions none;
        // Plain character data is placed by the text's lists alone.
        const QSvgTextPositions &own = chunk && chunk->isTspan() ? chunk->positions() : none;
        const std::optional<double> x = listEntry(own.x, chunkCharacter, m_positions.x, character);
        const std::optional<double> y = listEntry(own.y, chunkCharacter, m_positions.y, character);
        const std::optional<double> dx =
            listEntry(own.dx, chunkCharacter, m_positions.dx, character);
        const std::optional<double> dy =
            listEntry(own.dy, chunkCharacter, m_positions.dy, character);
        ++character;
        ++chunkCharacter;

        const bool absolute = runs.empty() || x || y;
        // Characters without a position of their own stay in one run, so that kerning and joined
        // letters survive. A change of format always opens a new run, which keeps `format` up to
        // date.
        if (!absolute && !dx && !dy && nextFormat == format) {
            ++runs.back().length;
            continue;
        }
        format = nextFormat;
        // Must come before the pen is changed, because it sets the pen to the end of the previous
        // run. If that end is 300 and the scale 10, a dx of 2 starts the new run at 320, while an
        // x of 5 starts it at 50.
        closeRun();
        if (x)
            pen.setX(*x * scale);
        if (y)
            pen.setY(*y * scale);
        pen += QPointF(dx.value_or(0), dy.value_or(0)) * scale;
        // The size before the push is the index the new run will get.
        if (absolute)
            anchorStarts.push_back(runs.size());
        runs.push_back({i, 1, format, pen, nullptr, 0});
    }
    closeRun();

    // Each chunk that starts at an absolute position is anchored on its own.
    anchorStarts.push_back(runs.size());
    for (std::size_t a = 0; a + 1 < anchorStarts.size(); ++a) {
        const Run &first = runs.at(anchorStarts[a]);
        const Run &last = runs.at(anchorStarts[a + 1] - 1);
        // Measured from the start of the first run to the end of the last, so gaps made by dx
        // count. Runs at 100 and 170 with advances of 50 and 30 are 100 wide, and centring moves
        // both left by 50.
        const double width = last.origin.x() + last.advance - first.origin.x();
        double shift = 0;
        if (anchor == Qt::AlignHCenter)
            shift = -width / 2;
        else if (anchor == Qt::AlignRight)
            shift = -width;
        for (std::size_t r = anchorStarts[a]; r < anchorStarts[a + 1]; ++r)
            runs[r].origin.rx() += shift;
    }

    QRectF covered;
    for (const Run &run : runs) {
        // The line width never wraps, so the first line holds the whole run.
        const QTextLine line = run.layout->lineAt(0);
        line.draw(painter, run.origin);
        if (line.naturalTextWidth() <= 0)
            continue;
        const double margin = overhang * line.height();
        covered |= line.naturalTextRect().translated(run.origin).adjusted(-margin, 0, margin, 0);
    }
    return covered;
}

} // namespace vsvg
