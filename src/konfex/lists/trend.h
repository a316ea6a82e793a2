// Copyright (c) Vistrel developers
#pragma once
#include <QColor>
#include <QString>

namespace konfex {

/// One of the server's sixteen default trends: the metatag it is bound to, its curve colour,
/// Y-axis range and side, and the decimals shown. Its text form is twelve fields joined by ";",
/// which travels "|"-separated in the default trend messages; the record neither escapes nor
/// checks those separators, so its editors refuse them.
class Trend
{
public:
    Trend() { clear(); }
    virtual ~Trend() = default;
    Trend(const Trend &) = default;
    Trend &operator=(const Trend &) = default;

    /// True when both trend references are the same exact text.
    virtual bool sameTrendRef(const Trend &other) const { return m_trendRef == other.m_trendRef; }
    /// The twelve fields joined by ";"; an unset colour is written as black.
    virtual QString toString() const;
    virtual void setMinMax(const QString &minimum, const QString &maximum);
    /// Overwrites every field, the colour included; missing fields take their defaults.
    virtual void fromString(const QString &text);

    /// Every field to its initial value but the colour.
    void clear();

    int nr() const { return m_nr; }
    void setNr(int nr) { m_nr = nr; }
    const QString &trendRef() const { return m_trendRef; }
    const QString &lokRef() const { return m_lokRef; }
    const QString &minimum() const { return m_minimum; }
    const QString &maximum() const { return m_maximum; }
    /// Invalid while unset.
    QColor color() const { return m_color; }
    void setColor(const QColor &color) { m_color = color; }
    bool autoNominal() const { return m_autoNominal; }
    void setAutoNominal(bool on) { m_autoNominal = on; }
    const QString &metaTag() const { return m_metaTag; }
    void setMetaTag(const QString &metaTag) { m_metaTag = metaTag; }
    /// The stored value within 0 to 6.
    int decimals() const;
    /// Stores the value within 0 to 6.
    void setDecimals(int decimals);

    // The holder reads and writes these directly.
    bool digital = false;
    bool showLeft = false;
    bool showRight = false;

    static constexpr int maximumDecimals = 6;
    /// The fields of the text form.
    static constexpr int fieldCount = 12;

private:
    int m_nr = 0;
    QString m_trendRef;
    QString m_lokRef;
    QString m_minimum;
    QString m_maximum;
    QColor m_color;
    QString m_metaTag;
    bool m_autoNominal = false;
    int m_decimals = 0;
};

} // namespace konfex
