// Copyright (c) Vistrel developers
#pragma once
#include "pictures/svg/engine/svgstructurenode.h"

namespace vsvg {

/// `switch`: draws the first child whose conditions this program meets (features, no
/// extensions, the system language, no formats or fonts asked).
class QSvgSwitch : public QSvgStructureNode
{
public:
    /// Takes the system language from the default locale ("nl_NL" gives "nl-NL", prefix "nl").
    explicit QSvgSwitch(QSvgNode *parent);

    void draw(QPainter *painter, QSvgDrawStates &states) override;
    Kind kind() const override { return Kind::Switch; }
    QRectF coveredDeviceRect() const override;

    static bool isFeatureSupported(const QString &feature);
    QString systemLanguage() const { return m_systemLanguage; }
    QString systemLanguagePrefix() const { return m_systemLanguagePrefix; }

private:
    bool passes(const QSvgNode *child) const;

    QString m_systemLanguage;
    QString m_systemLanguagePrefix;
    QSvgNode *m_lastDrawn = nullptr;
};

} // namespace vsvg
