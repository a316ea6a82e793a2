// Copyright (c) Vistrel developers
// The utility elements: the two animations, `style`, `tbreak`, and those read and ignored.
#include "pictures/svg/engine/svgfactories.h"

#include "pictures/svg/engine/svganimatecolor.h"
#include "pictures/svg/engine/svganimatetransform.h"
#include "pictures/svg/engine/svghandler.h"
#include "pictures/svg/engine/svgtext.h"

#include <QXmlStreamAttributes>

namespace vsvg {

namespace {

constexpr double millisecondsPerSecond = 1000;
// A transform key takes three slots whatever its type needs: a lone 10 is stored as 10, 0, 0.
constexpr int valuesPerKey = 3;

// Times are in milliseconds, and end is a moment, not a length. A repeatCount of -1 stands for
// "indefinite".
struct Timing
{
    int start = 0;
    int end = 0;
    double repeatCount = 1;
    bool freeze = false;
};

// Cuts a time's unit off: "ms" gives 1 ms, "s" 1000 ms; without a unit, `fallback`.
double cutTimeUnit(QStringView *time, double fallback)
{
    // This test comes first because a text ending in "ms" also ends in "s" and would otherwise
    // count as seconds.
    if (time->endsWith(QLatin1String("ms"))) {
        time->chop(2);
        return 1;
    }
    if (time->endsWith(QLatin1Char('s'))) {
        time->chop(1);
        return millisecondsPerSecond;
    }
    return fallback;
}

// `begin` and `dur` in seconds or milliseconds; a `dur` without a unit keeps the unit `begin`
// chose.
Timing readTiming(const QXmlStreamAttributes &attributes)
{
    // A begin of "500ms" with a dur of "2s" gives 500 and 2500. For "1s" and a bare "3" the factor
    // 1000 carries over and the end is 4000. A missing begin or dur reads as 0.
    Timing timing;
    QStringView begin = QStringView(attributes.value(QLatin1String("begin"))).trimmed();
    double factor = cutTimeUnit(&begin, millisecondsPerSecond);
    timing.start = saturatedInt(readNumber(begin) * factor);

    QStringView duration = QStringView(attributes.value(QLatin1String("dur"))).trimmed();
    factor = cutTimeUnit(&duration, factor);
    // The sum is made in double because adding two large int values could overflow before
    // saturatedInt sees the result.
    timing.end =
        saturatedInt(double(timing.start) + double(saturatedInt(readNumber(duration) * factor)));

    const QStringView repeat = attributes.value(QLatin1String("repeatCount"));
    if (repeat == QLatin1String("indefinite"))
        timing.repeatCount = -1;
    else if (!repeat.isEmpty())
        timing.repeatCount = readNumber(repeat);
    timing.freeze = attributes.value(QLatin1String("fill")) == QLatin1String("freeze");
    return timing;
}

// Shared by both animation types. The callers set the animation's own arguments first; this then
// adds the timing, hands the pointer to the parent and reports start and end to the handler.
template<typename Animation>
void attachAnimation(QSvgNode *parent, Animation *animation, const Timing &timing,
                     const QXmlStreamAttributes &attributes, QSvgHandler *handler)
{
    animation->setFreeze(timing.freeze);
    animation->setRepeatCount(timing.repeatCount);
    // Appending an animation marks the picture animated.
    parent->appendProperty(animation, elementId(attributes));
    handler->noteAnimationEnd(timing.start, timing.end);
}

// One group of key values, padded with zeros to three.
QVector<double> keyValues(QStringView text)
{
    QVector<double> values = readNumberList(text);
    while (values.size() < valuesPerKey)
        values.append(0);
    return values;
}

} // namespace

// A values list takes precedence over from and to: "red;blue" gives two colours. A part that
// cannot be read still adds an invalid colour, so the later ones keep their positions in the list.
bool parseAnimateColorNode(QSvgNode *parent, const QXmlStreamAttributes &attributes,
                           QSvgHandler *handler)
{
    if (!parent)
        return false;
    QList<QColor> colors;
    const QStringRef values = attributes.value(QLatin1String("values"));
    if (!values.isEmpty()) {
        for (const QStringRef &part : values.split(QLatin1Char(';')))
            colors.append(readColor(part, handler));
    } else {
        colors.append(readColor(attributes.value(QLatin1String("from")), handler));
        colors.append(readColor(attributes.value(QLatin1String("to")), handler));
    }
    const Timing timing = readTiming(attributes);
    auto *animation = new QSvgAnimateColor(timing.start, timing.end);
    // The flag separates fill from the rest: with another attribute name, or none, it is false.
    animation->setArgs(attributes.value(QLatin1String("attributeName")) == QLatin1String("fill"),
                       colors);
    attachAnimation(parent, animation, timing, attributes, handler);
    return true;
}

// Gathers the keys into one flat list and settles the type before the animation is created, so a
// refused element leaves nothing to free. The sources are tried in order: values, by alone, from
// with to, then from with by.
bool parseAnimateTransformNode(QSvgNode *parent, const QXmlStreamAttributes &attributes,
                               QSvgHandler *handler)
{
    if (!parent)
        return false;
    using Additive = QSvgAnimateTransform::Additive;
    using Type = QSvgAnimateTransform::TransformType;
    Additive additive = attributes.value(QLatin1String("additive")) == QLatin1String("sum")
                            ? Additive::Sum
                            : Additive::Replace;

    const QStringView values = attributes.value(QLatin1String("values"));
    const QStringView from = attributes.value(QLatin1String("from"));
    const QStringView to = attributes.value(QLatin1String("to"));
    const QStringView by = attributes.value(QLatin1String("by"));
    QVector<double> keys;
    if (!values.isEmpty()) {
        const QChar *position = values.data();
        const QChar *const end = position + values.size();
        // For "0 0;10 20" the first pass adds 0, 0, 0 and stops at the ";", the second adds 10,
        // 20, 0. Stepping over the stopping character keeps the loop moving even when no number
        // was read. A final ";" adds no key.
        while (position < end) {
            QVector<double> group = readNumberList(position, end);
            while (group.size() < valuesPerKey)
                group.append(0);
            keys += group;
            if (position >= end)
                break;
            ++position; // the ";" (or whatever stopped the list)
        }
    } else if (from.isEmpty()) {
        if (by.isEmpty())
            return false;
        // An offset without a starting value begins at zero, so it has to be added to what is
        // there: Sum replaces whatever the additive attribute said.
        additive = Additive::Sum;
        keys = QVector<double>(valuesPerKey, 0) + keyValues(by);
    } else if (!to.isEmpty()) {
        keys = keyValues(from) + keyValues(to);
    } else if (!by.isEmpty()) {
        keys = keyValues(from) + keyValues(by);
        // Turns the offset into an end value by adding the key before it: from 10 by 5 becomes 10,
        // 0, 0, 15, 0, 0.
        for (int i = keys.size() - valuesPerKey; i < keys.size(); ++i)
            keys[i] += keys[i - valuesPerKey];
    } else {
        return false;
    }

    const QStringView typeText = attributes.value(QLatin1String("type"));
    Type type = Type::Empty;
    if (typeText == QLatin1String("translate"))
        type = Type::Translate;
    else if (typeText == QLatin1String("scale"))
        type = Type::Scale;
    else if (typeText == QLatin1String("rotate"))
        type = Type::Rotate;
    else if (typeText == QLatin1String("skewX"))
        type = Type::SkewX;
    else if (typeText == QLatin1String("skewY"))
        type = Type::SkewY;
    else
        return false;

    const Timing timing = readTiming(attributes);
    auto *animation = new QSvgAnimateTransform(timing.start, timing.end);
    animation->setArgs(type, additive, keys);
    attachAnimation(parent, animation, timing, attributes, handler);
    return true;
}

// Raises the handler's flag for CSS only. With another type the element is still accepted and the
// flag stays as it was.
bool parseStyleNode(QSvgNode *, const QXmlStreamAttributes &attributes, QSvgHandler *handler)
{
    // Without a type the style sheet is CSS, as it is in every browser.
    const QStringView type = attributes.value(QLatin1String("type"));
    if (type.trimmed().isEmpty() ||
        type.trimmed().compare(QLatin1String("text/css"), Qt::CaseInsensitive) == 0)
        handler->setInStyle(true);
    return true;
}

bool parseTbreakNode(QSvgNode *parent, const QXmlStreamAttributes &, QSvgHandler *)
{
    // The cast below relies on this check: only a node of kind TextArea may be treated as QSvgText
    // here.
    if (!parent || parent->kind() != QSvgNode::Kind::TextArea)
        return false;
    static_cast<QSvgText *>(parent)->addTspan(nullptr);
    return true;
}

// Returns true, as the parsers above do for an element they handled, but touches neither the
// parent nor the handler.
bool parseIgnoredNode(QSvgNode *, const QXmlStreamAttributes &, QSvgHandler *)
{
    return true;
}

} // namespace vsvg
