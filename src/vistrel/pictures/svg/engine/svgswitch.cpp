// Copyright (c) Vistrel developers
#include "pictures/svg/engine/svgswitch.h"

#include "pictures/svg/engine/opacitylayer.h"

#include <QLocale>

#include <algorithm>
#include <array>

namespace vsvg {

namespace {

// The SVG Tiny 1.2 features a static renderer of this program supports.
constexpr std::array<const char *, 20> supportedFeatures = {
    "Text", "Shape", "SVG", "Structure", "SolidColor", "Hyperlinking", "CoreAttribute",
    "XlinkAttribute", "SVG-static", "OpacityAttribute", "Gradient", "Font", "Image",
    "ConditionalProcessing", "Extensibility", "GraphicsAttribute", "Prefetch", "PaintAttribute",
    "ConditionalProcessingAttribute", "ExternalResourcesRequiredAttribute",
};

QLatin1String featurePrefix()
{
    return QLatin1String("http://www.w3.org/Graphics/SVG/feature/1.2/#");
}

} // namespace

// The prefix is cut from m_systemLanguage, so that member must stay declared before it in the
// class. A locale name without an underscore gives the same text for both.
QSvgSwitch::QSvgSwitch(QSvgNode *parent)
    : QSvgStructureNode(parent)
    , m_systemLanguage(QLocale().name().replace(QLatin1Char('_'), QLatin1Char('-')))
    , m_systemLanguagePrefix(m_systemLanguage.section(QLatin1Char('-'), 0, 0))
{
}

// The full address is needed: the prefix followed by "Text" passes, "Text" alone does not. The
// rest must equal a table entry exactly, including case.
bool QSvgSwitch::isFeatureSupported(const QString &feature)
{
    if (!feature.startsWith(featurePrefix()))
        return false;
    const QStringRef name = feature.midRef(featurePrefix().size());
    return std::any_of(supportedFeatures.begin(), supportedFeatures.end(),
                       [&name](const char *supported) {
                           return name == QLatin1String(supported);
                       });
}

// Each kind of condition must hold, and an empty list holds by itself, so a child without
// conditions passes.
bool QSvgSwitch::passes(const QSvgNode *child) const
{
    const QStringList features = child->requiredFeatures();
    if (!std::all_of(features.begin(), features.end(), isFeatureSupported))
        return false;
    if (!child->requiredExtensions().isEmpty())
        return false;
    // One matching language is enough. Only the prefix is compared, so on an "nl-NL" system a
    // child asking for "nl-BE" passes.
    const QStringList languages = child->requiredLanguages();
    if (!languages.isEmpty()
        && std::none_of(languages.begin(), languages.end(), [this](const QString &language) {
               return language.startsWith(m_systemLanguagePrefix);
           }))
        return false;
    return child->requiredFormats().isEmpty() && child->requiredFonts().isEmpty();
}

void QSvgSwitch::draw(QPainter *painter, QSvgDrawStates &states)
{
    // Cleared first, so that when no child passes, the area covered by an earlier draw is not
    // reported again.
    m_lastDrawn = nullptr;
    for (QSvgNode *child : children()) {
        if (child->isVisible() && child->displayMode() != DisplayMode::None && passes(child)) {
            m_lastDrawn = child;
            break;
        }
    }
    const bool layered = m_lastDrawn && OpacityLayer::isNeeded(*this, m_lastDrawn, false);
    // The reach is taken before applyStyleSet changes the painter and the states.
    const QRectF reach = layered ? layerReach(painter, states) : QRectF();
    applyStyleSet(painter, states);
    if (layered) {
        OpacityLayer::draw(painter, *this, reach,
                           [&](QPainter *target) { m_lastDrawn->draw(target, states); });
    } else if (m_lastDrawn) {
        m_lastDrawn->draw(painter, states);
    }
    // Reached on each path, also when no child was chosen, so that it pairs with applyStyleSet.
    revertStyleSet(painter, states);
}

// Only the chosen child paints, so the union over all children would be too large. The result is
// empty before the first draw.
QRectF QSvgSwitch::coveredDeviceRect() const
{
    return m_lastDrawn ? m_lastDrawn->coveredDeviceRect() : QRectF();
}

} // namespace vsvg
