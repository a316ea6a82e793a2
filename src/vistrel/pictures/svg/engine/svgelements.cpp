// Copyright (c) Vistrel developers
#include "pictures/svg/engine/svgelements.h"

#include "pictures/svg/engine/svgfactories.h"

#include <QLatin1String>

#include <algorithm>
#include <array>
#include <cstring>

namespace vsvg {

namespace {

// Maps an SVG element name to the group it belongs to and the one function that reads it. The
// table is written by group for readers, then sorted by name on first use, and findSvgElement
// searches it by halves. Sorting and searching must agree on one order, byte by byte and
// case-sensitive, or existing names would no longer be found. After that first use the table never
// changes, so lookups share it freely.
struct NamedElement
{
    QLatin1String name;
    SvgElement element;
};

// This helper and the four after it set the group and the matching function slot together. A row
// therefore can't pair a group with another group's function, and the three unused slots stay
// null.
constexpr SvgElement structure(NodeFactory factory)
{
    return {ElementGroup::Structure, factory, nullptr, nullptr, nullptr};
}
constexpr SvgElement graphics(NodeFactory factory)
{
    return {ElementGroup::Graphics, factory, nullptr, nullptr, nullptr};
}
constexpr SvgElement utility(UtilityParser parser)
{
    return {ElementGroup::Utility, nullptr, parser, nullptr, nullptr};
}
constexpr SvgElement style(StyleFactory factory)
{
    return {ElementGroup::Style, nullptr, nullptr, factory, nullptr};
}
constexpr SvgElement styleUtility(StyleUtilityParser parser)
{
    return {ElementGroup::StyleUtility, nullptr, nullptr, nullptr, parser};
}

// Must equal the number of rows: 4 structure, 14 graphics, 19 utility, 4 style and 7 style utility
// make 48. A row too many doesn't compile; a row too few leaves an entry whose name has a null
// pointer, which the strcmp in the sort can't take.
constexpr std::size_t elementCount = 48;

// Every known element, sorted by name for the lookup. Names are compared exactly: `Rect` is
// unknown.
const std::array<NamedElement, elementCount> &elements()
{
    // A function-local static: the lambda runs once, on the first call, and C++ makes other
    // threads wait until it is done.
    static const std::array<NamedElement, elementCount> table = [] {
        std::array<NamedElement, elementCount> list = {{
            {QLatin1String("svg"), structure(createSvgNode)},
            {QLatin1String("g"), structure(createGNode)},
            {QLatin1String("defs"), structure(createDefsNode)},
            {QLatin1String("switch"), structure(createSwitchNode)},

            {QLatin1String("circle"), graphics(createCircleNode)},
            {QLatin1String("ellipse"), graphics(createEllipseNode)},
            {QLatin1String("image"), graphics(createImageNode)},
            {QLatin1String("line"), graphics(createLineNode)},
            {QLatin1String("path"), graphics(createPathNode)},
            {QLatin1String("polygon"), graphics(createPolygonNode)},
            {QLatin1String("polyline"), graphics(createPolylineNode)},
            {QLatin1String("rect"), graphics(createRectNode)},
            {QLatin1String("text"), graphics(createTextNode)},
            {QLatin1String("textArea"), graphics(createTextAreaNode)},
            {QLatin1String("tspan"), graphics(createTspanNode)},
            {QLatin1String("use"), graphics(createUseNode)},
            {QLatin1String("animation"), graphics(createNoNode)},
            {QLatin1String("video"), graphics(createNoNode)},

            {QLatin1String("animateColor"), utility(parseAnimateColorNode)},
            {QLatin1String("animateTransform"), utility(parseAnimateTransformNode)},
            {QLatin1String("style"), utility(parseStyleNode)},
            {QLatin1String("tbreak"), utility(parseTbreakNode)},
            {QLatin1String("a"), utility(parseIgnoredNode)},
            {QLatin1String("animate"), utility(parseIgnoredNode)},
            {QLatin1String("animateMotion"), utility(parseIgnoredNode)},
            {QLatin1String("audio"), utility(parseIgnoredNode)},
            {QLatin1String("desc"), utility(parseIgnoredNode)},
            {QLatin1String("discard"), utility(parseIgnoredNode)},
            {QLatin1String("foreignObject"), utility(parseIgnoredNode)},
            {QLatin1String("handler"), utility(parseIgnoredNode)},
            {QLatin1String("hkern"), utility(parseIgnoredNode)},
            {QLatin1String("metadata"), utility(parseIgnoredNode)},
            {QLatin1String("mpath"), utility(parseIgnoredNode)},
            {QLatin1String("prefetch"), utility(parseIgnoredNode)},
            {QLatin1String("script"), utility(parseIgnoredNode)},
            {QLatin1String("set"), utility(parseIgnoredNode)},
            {QLatin1String("title"), utility(parseIgnoredNode)},

            {QLatin1String("font"), style(createFontNode)},
            {QLatin1String("linearGradient"), style(createLinearGradientNode)},
            {QLatin1String("radialGradient"), style(createRadialGradientNode)},
            {QLatin1String("solidColor"), style(createSolidColorNode)},

            {QLatin1String("font-face"), styleUtility(parseFontFaceNode)},
            {QLatin1String("font-face-name"), styleUtility(parseFontFaceNameNode)},
            {QLatin1String("glyph"), styleUtility(parseGlyphNode)},
            {QLatin1String("missing-glyph"), styleUtility(parseGlyphNode)},
            {QLatin1String("stop"), styleUtility(parseStopNode)},
            {QLatin1String("font-face-src"), styleUtility(parseIgnoredStyleNode)},
            {QLatin1String("font-face-uri"), styleUtility(parseIgnoredStyleNode)},
        }};
        // strcmp needs terminated text, which the literals give. A prefix sorts before the longer
        // name, so `font` comes before `font-face`.
        std::sort(list.begin(), list.end(), [](const NamedElement &a, const NamedElement &b) {
            return std::strcmp(a.name.data(), b.name.data()) < 0;
        });
        return list;
    }();
    return table;
}

} // namespace

const SvgElement *findSvgElement(QStringView name)
{
    const auto &table = elements();
    // Finds the first entry not less than the name, which is only a candidate. `Rect` lands on
    // `a`, because capitals sort before small letters, and the equality test below then rejects
    // it.
    const auto it = std::lower_bound(table.begin(), table.end(), name,
                                     [](const NamedElement &entry, QStringView wanted) {
                                         // The view is on the left, so the test is turned round:
                                         // wanted greater than the entry means the entry is less
                                         // than wanted.
                                         return wanted.compare(entry.name) > 0;
                                     });
    // The end test must come first: a name after the last entry, `video`, such as `view`, gives
    // the end iterator, which must not be read.
    if (it == table.end() || name != it->name)
        return nullptr;
    // Points into the static table, so it stays valid until the program's static objects are
    // destroyed, and the caller must not delete it.
    return &it->element;
}

} // namespace vsvg
