// Copyright (c) Vistrel developers
#include "pictures/tofview/tofparser.h"

#include "core/keyrules.h"
#include "data/dbmemory.h"
#include "pictures/tof/pictureobjectevaluator.h"
#include "pictures/tof/tofampere.h"
#include "pictures/tof/tofbutton.h"
#include "pictures/tof/tofcircle.h"
#include "pictures/tof/tofellipse.h"
#include "pictures/tof/tofemfwmf.h"
#include "pictures/tof/tofgauge.h"
#include "pictures/tof/tofgraph.h"
#include "pictures/tof/tofgroup.h"
#include "pictures/tof/tofhtml.h"
#include "pictures/tof/tofline.h"
#include "pictures/tof/tofmeter.h"
#include "pictures/tof/tofpoly.h"
#include "pictures/tof/tofrectangle.h"
#include "pictures/tof/tofroundrect.h"
#include "pictures/tof/toftext.h"
#include "pictures/tofview/logging.h"
#include "pictures/tofview/tofview.h"

#include <QGraphicsScene>
#include <QVector>

#include <algorithm>
#include <cstring>
#include <vector>

enum class TofParser::Field : unsigned char {
    Ignore,
    Alignment,
    Alfanumeric,
    Characters,
    BackgroundColor,
    Action,
    Bold,
    Decimals,
    FontSize,
    FontName,
    FillStyle,
    FillSource,
    FillMin,
    FillMax,
    FileName,
    Gradient,
    ChartBackground,
    GridColor,
    TickCounts,
    Italic,
    LineColor,
    Enable,
    LineStyle,
    LineWidth,
    TrendLine,
    WindowMode,
    MoveSource,
    TagName,
    ColorTable,
    OpenAction,
    CloseAction,
    Points,
    Period,
    ColorSource,
    StringTable,
    Scale,
    Text,
    ValueText,
    Tooltip,
    Underlined,
    FillPattern,
    FillColor,
    VisibleEnabled,
    VisibleSource,
    VisibleWhen,
    VisibleValue,
    Xl,
    Xr,
    Xe,
    MoveFromX,
    MoveToX,
    Yl,
    Yr,
    Ye,
    MoveFromY,
    MoveToY
};

namespace {
using Field = TofParser::Field;

using RuleTable = keyrules::Table<Field>;
constexpr auto rule = keyrules::at<Field>;
constexpr auto rule2 = keyrules::at2<Field>;
constexpr auto sized = keyrules::sized<Field>;
constexpr auto graphRule = keyrules::graphOnly<Field>;
constexpr auto always = keyrules::always<Field>;

RuleTable buildKeyTable()
{
    RuleTable table;
    auto at = [&table](char letter) -> std::vector<keyrules::Rule<Field>> & {
        return table[size_t(letter - 'A')];
    };
    at('A') = {rule(2, 'I', Field::Alignment), rule(2, 'P', Field::Alfanumeric),
               rule(2, 'N', Field::Characters), rule(2, 'H', Field::BackgroundColor),
               rule(2, 'T', Field::Action)};
    at('B') = {rule(2, 'L', Field::Bold)};
    at('D') = {rule(1, 'E', Field::Decimals)};
    at('F') = {rule2(1, 'O', 4, 'S', Field::FontSize),
               rule2(1, 'O', 4, 'N', Field::FontName),
               rule(1, 'O', Field::Ignore),
               sized(3, 'L', 4, Field::FillStyle),
               rule2(3, 'L', 5, 'O', Field::FillSource),
               rule2(3, 'L', 5, 'I', Field::FillMin),
               rule2(3, 'L', 5, 'A', Field::FillMax),
               rule(3, 'L', Field::Ignore),
               rule(3, 'E', Field::FileName)};
    at('G') = {rule(3, 'D', Field::Gradient), graphRule(3, 'P', Field::ChartBackground)};
    at('H') = {graphRule(8, 'C', Field::GridColor), graphRule(1, 'U', Field::TickCounts)};
    at('I') = {always(Field::Italic)};
    at('K') = {rule(2, 'E', Field::LineColor), rule(2, 'I', Field::Enable)};
    at('L') = {rule(4, 'S', Field::LineStyle), rule(4, 'D', Field::LineWidth),
               graphRule(2, 'N', Field::TrendLine)};
    at('M') = {rule(1, 'E', Field::WindowMode), rule(1, 'O', Field::MoveSource)};
    at('N') = {always(Field::TagName)};
    at('O') = {rule(1, 'P', Field::ColorTable), rule(2, 'O', Field::OpenAction),
               rule(2, 'C', Field::CloseAction)};
    at('P') = {rule(5, 'O', Field::Points), graphRule(1, 'E', Field::Period)};
    at('S') = {rule(1, 'O', Field::ColorSource), rule(1, 'T', Field::StringTable),
               rule(1, 'C', Field::Scale)};
    at('T') = {rule(2, 'K', Field::Text), rule(2, 'X', Field::ValueText),
               rule(1, 'O', Field::Tooltip)};
    at('U') = {always(Field::Underlined)};
    at('V') = {rule2(1, 'U', 3, 'S', Field::FillPattern),
               rule2(1, 'U', 3, 'K', Field::FillColor),
               rule(1, 'U', Field::Ignore),
               sized(1, 'I', 7, Field::VisibleEnabled),
               rule2(1, 'I', 7, 'S', Field::VisibleSource),
               rule2(1, 'I', 7, 'W', Field::VisibleWhen),
               rule2(1, 'I', 7, 'V', Field::VisibleValue)};
    at('X') = {rule(1, 'L', Field::Xl), rule(1, 'R', Field::Xr), rule(1, 'E', Field::Xe),
               rule(1, 'F', Field::MoveFromX), rule(1, 'T', Field::MoveToX)};
    at('Y') = {rule(1, 'L', Field::Yl), rule(1, 'R', Field::Yr), rule(1, 'E', Field::Ye),
               rule(1, 'F', Field::MoveFromY), rule(1, 'T', Field::MoveToY)};
    return table;
}

const RuleTable &keyTable()
{
    static const RuleTable table = buildKeyTable();
    return table;
}

// A part of a text, without the out-of-line copy checks of QStringRef::mid.
QStringRef sliceOf(const QStringRef &text, int from, int length)
{
    return QStringRef(text.string(), text.position() + from, length);
}

// QChar::isSpace with one test for the printable ASCII that nearly every line starts and
// ends with.
bool isSpaceCharacter(QChar c)
{
    constexpr ushort firstPrintable = 0x21;
    constexpr ushort lastPrintable = 0x7e;
    const ushort code = c.unicode();
    return (code < firstPrintable || code > lastPrintable) && c.isSpace();
}

// QStringRef::trimmed, inline: every line and value of a picture passes here.
Q_ALWAYS_INLINE QStringRef trimmedRef(const QStringRef &text)
{
    const QChar *const characters = text.unicode();
    int begin = 0;
    int end = text.size();
    while (begin < end && isSpaceCharacter(characters[begin]))
        ++begin;
    while (end > begin && isSpaceCharacter(characters[end - 1]))
        --end;
    return sliceOf(text, begin, end - begin);
}

// Whether the line holds the Latin-1 text at the position: Qt's comparisons and searches cost
// more to set up than the short lines and names of a picture take to compare.
bool holdsTextAt(const QStringRef &line, int at, QLatin1String text)
{
    if (at < 0 || at + text.size() > line.size())
        return false;
    const QChar *const characters = line.unicode() + at;
    for (int i = 0; i < text.size(); ++i) {
        if (characters[i] != QLatin1Char(text[i]))
            return false;
    }
    return true;
}

bool holdsText(const QStringRef &line, QLatin1String text)
{
    for (int at = 0; at + text.size() <= line.size(); ++at) {
        if (holdsTextAt(line, at, text))
            return true;
    }
    return false;
}

struct BlockMarker
{
    QLatin1String text;
    int kind;
};
// Tested in this order; the first found wins.
const BlockMarker blockMarkers[] = {
    {QLatin1String("<LINE>"), tofObject::LineKind},
    {QLatin1String("<RECT>"), tofObject::RectangleKind},
    {QLatin1String("<CIRCLE>"), tofObject::CircleKind},
    {QLatin1String("<ELLIPSE>"), tofObject::EllipseKind},
    {QLatin1String("<TEXT>"), tofObject::TextKind},
    {QLatin1String("<ROUNDRECT>"), tofObject::RoundRectKind},
    {QLatin1String("<BUTTON>"), tofObject::ButtonKind},
    {QLatin1String("<BITMAP>"), tofObject::EmfWmfKind},
    {QLatin1String("<EMF>"), tofObject::EmfWmfKind},
    {QLatin1String("<POLY>"), tofObject::PolyKind},
    {QLatin1String("<GROUP>"), tofObject::GroupKind},
    {QLatin1String("<GRAPH>"), tofObject::GraphKind},
    {QLatin1String("<GAUGE>"), tofObject::GaugeKind},
    {QLatin1String("<METER>"), tofObject::MeterKind},
    {QLatin1String("<AMPERE>"), tofObject::AmpereKind},
    {QLatin1String("<HTML>"), tofObject::HtmlKind},
};

// The first marker of the table that the line holds. Each "<" of the line is followed to its ">"
// and that name looked up, so a line costs one pass instead of a search for every marker.
const BlockMarker *markerIn(const QStringRef &line)
{
    const BlockMarker *found = nullptr;
    const QChar *const characters = line.unicode();
    const int size = line.size();
    for (int at = 0; at < size; ++at) {
        if (characters[at] != QLatin1Char('<'))
            continue;
        int end = at + 1;
        while (end < size && characters[end] != QLatin1Char('>'))
            ++end;
        if (end == size)
            break;
        const QStringRef name = sliceOf(line, at, end - at + 1);
        // Every marker has a letter after its "<": a closing "<\" name is none of them.
        if (name.size() < 3 || characters[at + 1] == QLatin1Char('\\'))
            continue;
        for (const BlockMarker &marker : blockMarkers) {
            if (found && &marker >= found)
                break;
            if (name.size() == marker.text.size() && holdsTextAt(name, 0, marker.text)) {
                found = &marker;
                break;
            }
        }
    }
    return found;
}

// Picture files write their numbers as plain decimals; those are read here directly, anything
// else (signs, exponents, spaces, long numbers) by Qt's conversion, which gives the same for
// the plain ones.
bool isDigit(QChar c)
{
    return c.unicode() >= '0' && c.unicode() <= '9';
}

int intValue(const QStringRef &text)
{
    constexpr int maxPlainDigits = 9; // below 10^9: no overflow
    constexpr int decimalBase = 10;
    const QChar *const characters = text.unicode();
    const int size = text.size();
    const bool negative = size > 0 && characters[0] == QLatin1Char('-');
    const int first = negative ? 1 : 0;
    if (size > first && size - first <= maxPlainDigits) {
        int value = 0;
        int at = first;
        for (; at < size && isDigit(characters[at]); ++at)
            value = value * decimalBase + (characters[at].unicode() - '0');
        if (at == size)
            return negative ? -value : value;
    }
    bool ok = false;
    const int value = text.toInt(&ok, decimalBase);
    return ok ? value : 0;
}

double numberValue(const QStringRef &text)
{
    // Up to 15 digits the digits make an exact double, and so does a power of ten up to 10^15;
    // their quotient is rounded once, correctly, as the full conversion rounds.
    constexpr int maxPlainDigits = 15;
    static constexpr double powersOfTen[maxPlainDigits + 1] = {
        1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
    constexpr int decimalBase = 10;
    const QChar *const characters = text.unicode();
    const int size = text.size();
    const bool negative = size > 0 && characters[0] == QLatin1Char('-');
    int at = negative ? 1 : 0;
    bool plain = at < size && isDigit(characters[at]);
    bool inFraction = false;
    qint64 digits = 0;
    int digitCount = 0;
    int fractionDigits = 0;
    for (; plain && at < size; ++at) {
        const QChar c = characters[at];
        if (isDigit(c) && digitCount < maxPlainDigits) {
            ++digitCount;
            digits = digits * decimalBase + (c.unicode() - '0');
            fractionDigits += inFraction ? 1 : 0;
        } else if (c == QLatin1Char('.') && !inFraction) {
            inFraction = true;
        } else {
            plain = false;
        }
    }
    if (plain && (!inFraction || fractionDigits > 0)) {
        const double value = double(digits) / powersOfTen[fractionDigits];
        return negative ? -value : value;
    }
    bool ok = false;
    const double value = text.toDouble(&ok);
    return ok ? value : 0.0;
}

/// "r,g,b", opaque; a missing part is 0, a part outside 0..255 makes the colour invalid.
QColor colourValue(const QStringRef &text)
{
    constexpr int channels = 3;
    constexpr int channelMax = 255;
    int rgb[channels] = {0, 0, 0};
    int channel = 0;
    int start = 0;
    const QChar *const characters = text.unicode();
    const int size = text.size();
    while (channel < channels && start <= size) {
        int comma = start;
        while (comma < size && characters[comma] != QLatin1Char(','))
            ++comma;
        rgb[channel++] = intValue(trimmedRef(sliceOf(text, start, comma - start)));
        start = comma + 1;
    }
    for (const int value : rgb) {
        if (value < 0 || value > channelMax)
            return QColor();
    }
    return QColor(rgb[0], rgb[1], rgb[2]);
}

QString metafileAsSvg(QString name)
{
    for (const QLatin1String extension : {QLatin1String(".EMF"), QLatin1String(".WMF")}) {
        if (name.contains(extension, Qt::CaseInsensitive))
            name.replace(extension, QLatin1String(".SVG"), Qt::CaseInsensitive);
    }
    return name;
}

tofObject *newObject(int kind, TofView &view)
{
    switch (kind) {
    case tofObject::LineKind:
        return new tofLine(&view);
    case tofObject::RectangleKind:
        return new tofRectangle(&view);
    case tofObject::CircleKind:
        return new tofCircle(&view);
    case tofObject::EllipseKind:
        return new tofEllipse(&view);
    case tofObject::TextKind:
        return new tofText(&view);
    case tofObject::RoundRectKind:
        return new tofRoundRect(&view);
    case tofObject::ButtonKind:
        return new tofButton(&view);
    case tofObject::EmfWmfKind:
        return new tofEmfWmf(&view);
    case tofObject::PolyKind:
        return new tofPoly(&view);
    case tofObject::GroupKind:
        return new tofGroup(&view);
    case tofObject::GraphKind:
        return new tofGraph(view.serverLink(), view.dataStore(), &view, view.pictureWindow());
    case tofObject::GaugeKind:
        return new tofGauge(&view);
    case tofObject::MeterKind:
        return new tofMeter(&view);
    case tofObject::AmpereKind:
        return new tofAmpere(&view);
    case tofObject::HtmlKind:
        return new tofHtml(&view);
    default:
        return nullptr;
    }
}

/// A tooltip from a picture is shown as the text it is, never as markup.
QString plainToolTip(const QString &text)
{
    return QStringLiteral("<p style=\"white-space:pre\">%1</p>").arg(text.toHtmlEscaped());
}
} // namespace

TofParser::TofParser(TofView &view, int stationNumber, QStringList *tags, bool registerTags)
    : m_view(view)
    , m_stationText(QStringLiteral("%1").arg(stationNumber, 3, 10, QLatin1Char('0')))
    , m_tags(tags)
    , m_evaluator(registerTags && view.dataStore() ? &PictureObjectEvaluator::of(*view.dataStore())
                                                   : nullptr)
{}

TofParser::~TofParser()
{
    // What the text left open is not shown; each open group owns what it holds already.
    dropCurrent();
    for (int depth = 1; depth <= std::min(m_depth, maxGroupDepth); ++depth)
        delete m_groups[size_t(depth)];
}

void TofParser::parse(const QByteArray &data)
{
    // QString::fromUtf8(QByteArray) ends the text at its first NUL, found byte by byte; memchr
    // finds the same end many times faster.
    const void *const nul = std::memchr(data.constData(), 0, size_t(data.size()));
    const int byteCount =
        nul ? int(static_cast<const char *>(nul) - data.constData()) : data.size();
    const QString text = QString::fromUtf8(data.constData(), byteCount);
    m_header = std::make_unique<tofObject>();
    m_current = m_header.get();
    int start = 0;
    const int size = text.size();
    const QChar *const characters = text.constData();
    while (start <= size) {
        int end = text.indexOf(QLatin1Char('\n'), start);
        if (end < 0)
            end = size;
        // Qt's search costs more than the short key part of a line it would search.
        int equals = -1;
        for (int at = start; at < end; ++at) {
            if (characters[at] == QLatin1Char('=')) {
                equals = at - start;
                break;
            }
        }
        const QStringRef line(&text, start, end - start);
        start = end + 1;
        if (equals >= 0 && equals + 1 < line.size()) {
            if (!m_current)
                continue;
            const QStringRef value =
                trimmedRef(sliceOf(line, equals + 1, line.size() - equals - 1));
            if (!value.isEmpty())
                keyLine(trimmedRef(sliceOf(line, 0, equals)), value);
            continue;
        }
        blockLine(equals >= 0 ? sliceOf(line, 0, equals) : line);
    }
    // Their keys point into the text.
    m_completed.clear();
    m_texts.clear();
}

void TofParser::blockLine(const QStringRef &line)
{
    if (const BlockMarker *marker = markerIn(line)) {
        openObject(marker->kind);
        return;
    }
    if (holdsText(line, QLatin1String("<\\")))
        closeObject(holdsText(line, QLatin1String("GROUP")));
}

void TofParser::openObject(int kind)
{
    if (m_depth < 1 && m_current == m_header.get() && m_header) {
        m_view.applyPictureHeader(m_header.get());
        m_header.reset();
        m_current = nullptr;
    }
    dropCurrent();
    if (m_overflowDepth > 0 || (kind == tofObject::GroupKind && m_depth >= maxGroupDepth)) {
        if (kind == tofObject::GroupKind) {
            if (m_overflowDepth == 0)
                qCWarning(lcTofParse) << "groups nested deeper than" << maxGroupDepth << "in"
                                      << m_view.pictureName() << "are dropped";
            ++m_overflowDepth;
        }
        return;
    }
    m_current = newObject(kind, m_view);
    if (!m_current)
        return;
    m_current->kind = kind;
    if (kind == tofObject::GroupKind)
        m_groups[size_t(++m_depth)] = static_cast<tofGroup *>(m_current);
}

void TofParser::closeObject(bool groupClose)
{
    if (groupClose && m_overflowDepth > 0) {
        --m_overflowDepth;
        return;
    }
    if (m_overflowDepth > 0)
        return;
    if (groupClose && m_depth >= 1 && m_groups[size_t(m_depth)]) {
        tofGroup *group = m_groups[size_t(m_depth)];
        if (m_current != group)
            dropCurrent();
        m_current = group;
        m_groups[size_t(m_depth)] = nullptr;
        --m_depth;
    }
    if (!m_current || m_current == m_header.get())
        return;
    if (!groupClose && isOpenGroup(m_current))
        return;
    tofGroup *holder = m_depth >= 1 ? m_groups[size_t(m_depth)] : nullptr;
    if (holder)
        holder->addChild(m_current);
    else
        m_view.pictureScene()->addItem(m_current);
    m_current->initialize();
    m_current->setAcceptHoverEvents(true);
    m_current = nullptr;
}

bool TofParser::isOpenGroup(const tofObject *object) const
{
    return object && m_depth >= 1 && m_groups[size_t(m_depth)] == object;
}

void TofParser::dropCurrent()
{
    if (!m_current || isOpenGroup(m_current))
        return;
    if (m_current == m_header.get())
        m_header.reset();
    else
        delete m_current;
    m_current = nullptr;
}

void TofParser::keyLine(const QStringRef &key, const QStringRef &value)
{
    const keyrules::Rule<Field> *rule = keyrules::find(keyTable(), key);
    if (rule && (!rule->graphOnly || m_current->kind == tofObject::GraphKind))
        apply(rule->field, value);
}

QString TofParser::expression(const QStringRef &text, QStringList *newTags)
{
    DBMemory *store = m_view.dataStore();
    if (!store)
        return TofView::convertEquals(text.toString());
    // A picture repeats its expressions (one tag in colour, text and visibility, objects
    // copied): each distinct text is completed once, and shared by the objects that hold it.
    auto completed = m_completed.constFind(text);
    if (completed == m_completed.cend()) {
        CompletedExpression fresh;
        fresh.text =
            store->completeTagReferences(TofView::convertEquals(text.toString()), m_stationText,
                                         m_view.pictureName(), fresh.taken, fresh.listed);
        completed = m_completed.insert(text, fresh);
    }
    for (const QString &name : completed->taken)
        store->addTag(name);
    *newTags += completed->listed;
    return completed->text;
}

const QString &TofParser::interned(const QStringRef &text)
{
    auto found = m_texts.constFind(text);
    if (found == m_texts.cend())
        found = m_texts.insert(text, text.toString());
    return *found;
}

void TofParser::addTags(const QStringList &newTags, bool registerWithObject)
{
    if (m_tags)
        m_tags->append(newTags);
    if (registerWithObject && m_evaluator && !newTags.isEmpty())
        m_evaluator->registerObjectTags(m_view.pictureName(), m_current, newTags);
}

void TofParser::pictureAction(const QStringRef &value, bool open)
{
    QStringList newTags;
    QString action = expression(value, &newTags);
    if (action.contains(QLatin1String("XXX")))
        action.replace(QLatin1String("XXX"), QString::number(m_stationText.toInt()));
    addTags(newTags, false);
    if (!open) {
        m_view.m_closeActions.append(action);
        return;
    }
    m_view.m_openActions.append(action);
    if (!action.contains(QLatin1String("SETVAL"), Qt::CaseInsensitive) ||
        !action.contains(QLatin1String("@SYSTEM.LOKATIE")))
        return;
    const QStringList words = action.split(QLatin1Char(' '));
    if (words.size() > 2 &&
        words.at(0).compare(QLatin1String("SETVAL"), Qt::CaseInsensitive) == 0 &&
        words.at(1).compare(QLatin1String("@SYSTEM.LOKATIE"), Qt::CaseInsensitive) == 0) {
        m_view.m_locationText = words.at(2);
        m_view.m_locationNumber = words.at(2).toInt();
    }
}

void TofParser::loadImage(tofEmfWmf &image)
{
    DBMemory *store = m_view.dataStore();
    QByteArray bytes;
    const QString file = image.fileName.toUpper();
    if (store && store->isFileCached(file) && store->readCachedFile(file, true, bytes))
        image.setData(bytes);
}

void TofParser::readPoints(const QStringRef &value)
{
    m_current->fileName = value.toString();
    const QVector<QStringRef> parts = value.split(QLatin1Char(','));
    const int count = std::min(intValue(parts.value(0).trimmed()), maxPointCount);
    m_current->pointCount = count;
    if (count < 1)
        return;
    m_current->points = QVector<QPoint>(count);
    for (int i = 0; i < count; ++i) {
        const int xAt = 2 * i + 1;
        m_current->points[i] =
            QPoint(xAt < parts.size() ? intValue(parts.at(xAt).trimmed()) : 0,
                   xAt + 1 < parts.size() ? intValue(parts.at(xAt + 1).trimmed()) : 0);
    }
}

void TofParser::apply(Field field, const QStringRef &value)
{
    tofObject &object = *m_current;
    QStringList newTags;
    // The expression keys: completed, their tags collected and registered with the object.
    const auto intoExpression = [&](QString &target) {
        target = expression(value, &newTags);
        addTags(newTags, true);
    };
    switch (field) {
    case Field::Ignore:
        return;
    case Field::Alignment:
        object.alignment = intValue(value);
        return;
    case Field::Alfanumeric:
        object.alfanumeric = intValue(value);
        return;
    case Field::Characters:
        object.characters = intValue(value);
        return;
    case Field::BackgroundColor:
        object.backgroundColor = colourValue(value);
        return;
    case Field::Action:
        object.actions.append(expression(value, &newTags));
        object.setAcceptHoverEvents(true);
        addTags(newTags, true);
        return;
    case Field::Bold:
        object.bold = intValue(value);
        return;
    case Field::Decimals:
        object.decimals = intValue(value);
        return;
    case Field::FontSize:
        object.fontSize = intValue(value);
        return;
    case Field::FontName:
        object.fontName = interned(value);
        return;
    case Field::FillStyle:
        object.fillStyle = interned(value);
        return;
    case Field::FillSource:
        intoExpression(object.fillSource);
        return;
    case Field::FillMin:
        object.fillMinValue = numberValue(value);
        return;
    case Field::FillMax:
        object.fillMaxValue = numberValue(value);
        return;
    case Field::FileName:
        object.fileName = metafileAsSvg(value.toString());
        if (object.kind == tofObject::EmfWmfKind)
            loadImage(static_cast<tofEmfWmf &>(object));
        return;
    case Field::Gradient:
        object.gradient = intValue(value);
        return;
    case Field::ChartBackground:
        static_cast<tofGraph &>(object).chartBackgroundColor = colourValue(value);
        return;
    case Field::GridColor:
        static_cast<tofGraph &>(object).gridColor = colourValue(value);
        return;
    case Field::TickCounts: {
        const int comma = value.indexOf(QLatin1Char(','));
        if (comma < 1)
            return;
        auto &graph = static_cast<tofGraph &>(object);
        graph.xTickCount = intValue(value.left(comma));
        graph.yTickCount = intValue(value.mid(comma + 1));
        return;
    }
    case Field::Italic:
        object.italic = intValue(value);
        return;
    case Field::LineColor:
        object.lineColor = colourValue(value);
        return;
    case Field::Enable:
        // Rewriting comparisons only lengthens a text that holds "=": the rewritten text is
        // "0" exactly when the value is.
        if (value == QLatin1String("0"))
            return;
        intoExpression(object.enableSource);
        return;
    case Field::LineStyle:
        object.lineStyle = intValue(value);
        return;
    case Field::LineWidth:
        object.lineWidth = intValue(value);
        return;
    case Field::TrendLine:
        static_cast<tofGraph &>(object).addLineEntry(value.toString());
        return;
    case Field::WindowMode:
        m_view.m_windowMode = intValue(value);
        return;
    case Field::MoveSource:
        intoExpression(object.moveSource);
        return;
    case Field::TagName:
        object.setTagName(interned(value));
        return;
    case Field::ColorTable: {
        object.colorTable = interned(value).toUpper();
        if (object.colorTable.isEmpty())
            return;
        object.hasColorTable = true;
        bool isNumber = false;
        if (object.colorTable == QLatin1String("KADER.DVT") &&
            object.colorSource.toInt(&isNumber, 10) == 2 && isNumber)
            object.gradient = 2;
        return;
    }
    case Field::OpenAction:
    case Field::CloseAction:
        pictureAction(value, field == Field::OpenAction);
        return;
    case Field::Points:
        readPoints(value);
        return;
    case Field::Period:
        static_cast<tofGraph &>(object).period = numberValue(value);
        return;
    case Field::ColorSource:
        intoExpression(object.colorSource);
        return;
    case Field::StringTable:
        object.stringTable = interned(value).toUpper();
        object.hasStringTable = !object.stringTable.isEmpty();
        return;
    case Field::Scale:
        object.scale = float(numberValue(value));
        return;
    case Field::Text:
        object.text = interned(value);
        return;
    case Field::ValueText: {
        const QString source = expression(value, &newTags);
        object.setAltTagName(source);
        addTags(newTags, true);
        if (DBMemory *store = m_view.dataStore()) {
            bool error = false;
            object.setValueText(store->evaluateExpression(source, object.alfanumeric, &error));
        }
        return;
    }
    case Field::Tooltip:
        object.tooltipSource = expression(value, &newTags);
        if (DBMemory *store = m_view.dataStore()) {
            bool error = false;
            object.setToolTip(
                plainToolTip(store->evaluateExpression(object.tooltipSource, 1, &error)));
        }
        addTags(newTags, false);
        return;
    case Field::Underlined:
        object.underlined = intValue(value);
        return;
    case Field::FillPattern:
        object.fillPattern = intValue(value);
        return;
    case Field::FillColor:
        object.fillColor = colourValue(value);
        return;
    case Field::VisibleEnabled:
        object.visibleEnabled = intValue(value);
        return;
    case Field::VisibleSource:
        intoExpression(object.visibleSource);
        return;
    case Field::VisibleWhen: {
        const QChar when = value.size() == 1 ? value.at(0) : QChar();
        const bool known = when == QLatin1Char('>') || when == QLatin1Char('<') ||
                           when == QLatin1Char('=') || when == QLatin1Char('#');
        object.visibleWhen = known ? char(when.unicode()) : ' ';
        return;
    }
    case Field::VisibleValue:
        object.visibleValue = numberValue(value);
        return;
    case Field::Xl:
        object.xl = float(numberValue(value));
        return;
    case Field::Xr:
        object.xr = float(numberValue(value));
        return;
    case Field::Xe:
    case Field::Ye: {
        float corner = float(numberValue(value));
        if (object.kind == tofObject::RoundRectKind && corner > 0)
            corner /= 2;
        (field == Field::Xe ? object.xe : object.ye) = corner;
        return;
    }
    case Field::MoveFromX:
        object.moveFromX = float(numberValue(value));
        return;
    case Field::MoveToX:
        object.moveToX = float(numberValue(value));
        return;
    case Field::Yl:
        object.yl = float(numberValue(value));
        return;
    case Field::Yr:
        object.yr = float(numberValue(value));
        return;
    case Field::MoveFromY:
        object.moveFromY = float(numberValue(value));
        return;
    case Field::MoveToY:
        object.moveToY = float(numberValue(value));
        return;
    }
}
