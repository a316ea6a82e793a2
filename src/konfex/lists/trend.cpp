// Copyright (c) Vistrel developers
#include "lists/trend.h"

#include <QStringList>

namespace konfex {

namespace {
// The positions of the fields in the text form. fromString reads by these names, but toString
// writes the same order by hand, so a change must be made in both. ShowLeftField to DecimalsField
// must stay last, as the padding in fromString relies on it.
enum TrendField {
    TrendRefField,
    NrField,
    ColorField,
    MinimumField,
    MaximumField,
    AutoNominalField,
    LokRefField,
    DigitalField,
    MetaTagField,
    ShowLeftField,
    ShowRightField,
    DecimalsField,
    TrendFieldCount
};

// Stops the build when the enum and the count published in the header drift apart.
static_assert(TrendFieldCount == Trend::fieldCount, "the text form's fields");

QString trendFlag(bool on)
{
    return on ? QStringLiteral("1") : QStringLiteral("0");
}
} // namespace

void Trend::clear()
{
    m_nr = 0;
    m_trendRef.clear();
    m_lokRef.clear();
    m_minimum.clear();
    m_maximum.clear();
    m_metaTag.clear();
    digital = false;
    showLeft = false;
    showRight = false;
    m_autoNominal = false;
    m_decimals = 0;
}

int Trend::decimals() const
{
    // fromString stores the number as it was read, so the bound is needed here as well: a stored 9
    // reads as 6, a stored -1 as 0.
    return qBound(0, m_decimals, maximumDecimals);
}

void Trend::setDecimals(int decimals)
{
    m_decimals = qBound(0, decimals, maximumDecimals);
}

void Trend::setMinMax(const QString &minimum, const QString &maximum)
{
    m_minimum = minimum;
    m_maximum = maximum;
}

QString Trend::toString() const
{
    const QColor written = m_color.isValid() ? m_color : QColor(Qt::black);
    QStringList fields;
    fields.reserve(TrendFieldCount);
    // name() gives "#rrggbb", so an alpha value is not written.
    fields << m_trendRef << QString::number(m_nr) << written.name() << m_minimum << m_maximum
           << trendFlag(m_autoNominal) << m_lokRef << trendFlag(digital) << m_metaTag
           << trendFlag(showLeft) << trendFlag(showRight) << QString::number(m_decimals);
    return fields.join(QLatin1Char(';'));
}

void Trend::fromString(const QString &text)
{
    QStringList fields = text.split(QLatin1Char(';'));
    // Padding keeps the at() calls below in range. "x;3" has two fields: positions 2 to 8 become
    // empty and 9 to 11 "0". Fields past the twelfth are ignored.
    while (fields.size() < TrendFieldCount)
        fields.append(fields.size() >= ShowLeftField ? QStringLiteral("0") : QString());
    const auto flag = [&fields](int index) { return fields.at(index).toInt() != 0; };
    m_trendRef = fields.at(TrendRefField);
    m_lokRef = fields.at(LokRefField);
    m_nr = fields.at(NrField).toInt();
    m_minimum = fields.at(MinimumField);
    m_maximum = fields.at(MaximumField);
    // An empty or unknown colour name gives an invalid colour, which counts as unset.
    m_color = QColor(fields.at(ColorField));
    m_metaTag = fields.at(MetaTagField);
    m_decimals = fields.at(DecimalsField).toInt();
    m_autoNominal = flag(AutoNominalField);
    digital = flag(DigitalField);
    showLeft = flag(ShowLeftField);
    showRight = flag(ShowRightField);
}

} // namespace konfex
