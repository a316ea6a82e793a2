// Copyright (c) Vistrel developers
#include "pictures/tof/tofampere.h"

#include <QLinearGradient>
#include <QPainter>

namespace {
constexpr int ampereFontSize = 20;
constexpr int lighterFactor = 150;
constexpr double ringShare = 0.125; ///< the ring's width as a share of the width
constexpr int textShare = 6;        ///< text height: a sixth of the height
constexpr int insetShare = 10;      ///< the dial is inset by a tenth on each side
constexpr double percent = 100.0;
// In degrees, the mark starts at 44 (704 / 16) and is 3 wide (48 / 16).
constexpr int markStart = 704;      ///< the fixed mark on the ring, sixteenths of a degree
constexpr int markSpan = 48;
constexpr double valueFontShrink = 1.3;
constexpr double flowFontShrink = 1.5;
const QColor markColor(225, 225, 225);
const QColor idleStatus(40, 40, 40);

// Compared as whole values, not as bits: a status of 3 is none of them and gives the idle colour.
enum StatusCode { Running = 1, Fault = 2, Manual = 4 };
} // namespace

tofAmpere::tofAmpere(QObject *owner)
    : tofDial(owner, AmpereKind, ampereFontSize)
{
}

// Moves the dial's settings from the object's raw keys into fields. A key missing from the
// settings leaves its field as it was.
void tofAmpere::initialize()
{
    const auto settings = takeSettings({"STARTANGLE", "ENDANGLE", "SHOWVALUE", "SHOWFLOW", "TEXT",
                                        "UNIT", "FLOWUNIT", "SHOWLINE", "FLOWTAG", "STATUSTAG"});
    for (auto it = settings.cbegin(); it != settings.cend(); ++it) {
        const QString &key = it.key();
        // Text that is no whole number gives 0, which switches a flag off; for the text keys the
        // number is simply not used.
        const int number = it.value().toInt();
        if (key == QLatin1String("STARTANGLE"))
            startAngle = number;
        else if (key == QLatin1String("ENDANGLE"))
            spanAngle = number;
        else if (key == QLatin1String("SHOWVALUE"))
            showValue = number != 0;
        else if (key == QLatin1String("SHOWFLOW"))
            showFlow = number != 0;
        else if (key == QLatin1String("SHOWLINE"))
            showLine = number != 0;
        else if (key == QLatin1String("TEXT"))
            caption = it.value().trimmed();
        else if (key == QLatin1String("UNIT"))
            unit = it.value().trimmed();
        else if (key == QLatin1String("FLOWUNIT"))
            flowUnit = it.value().trimmed();
        else
            attributeSources.insert(key, it.value().trimmed());
    }
}

// A field added to this class has to be added here too, or copies will lack it.
void tofAmpere::copyFrom(const tofAmpere &other)
{
    copyCommonFields(other);
    spanAngle = other.spanAngle;
    startAngle = other.startAngle;
    showValue = other.showValue;
    showFlow = other.showFlow;
    showLine = other.showLine;
    caption = other.caption;
    unit = other.unit;
    flowUnit = other.flowUnit;
}

// The status arrives as evaluated text; an empty or non-numeric one converts to 0 and so gives the
// idle colour.
QColor tofAmpere::statusColor(const QString &status)
{
    switch (truncated(status.toDouble())) {
    case Running:
        return QColor(0, 64, 0);
    case Fault:
        return QColor(128, 0, 0);
    case Manual:
        return QColor(0, 0, 128);
    default:
        return idleStatus;
    }
}

// Paints in layers, each covering part of the one before: background, full ring in the status
// colour, level, mark, then the inner pie that cuts the ring out, and the texts last.
void tofAmpere::paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *)
{
    if (!visibleState || fillMaxValue == fillMinValue)
        return;
    painter->save();
    const QString statusKey = QStringLiteral("STATUSTAG");
    // Until the evaluator has stored a status, the dial shows the idle colour.
    const QColor status =
        attributeValues.contains(statusKey) ? statusColor(attributeValues.value(statusKey))
                                            : idleStatus;
    QLinearGradient background(xl, yl, xr, yr);
    background.setColorAt(0, status.lighter(lighterFactor));
    background.setColorAt(1, status);
    const QRect whole = integerRect();
    painter->fillRect(whole, background);

    QPen outline;
    QBrush plain;
    paintTools(outline, plain);
    const QRectF bounds = boundingRect();
    // For bounds of 200 by 120, `e` is 25, `a` 20, `dx` 20 and `dy` 12, which makes the dial 160
    // by 96 and the inner pie 110 by 46.
    const int e = truncated(bounds.width() * ringShare);
    const int a = truncated(bounds.height() / textShare);
    const int dx = truncated(bounds.width() / insetShare);
    const int dy = truncated(bounds.height() / insetShare);
    const QRect dial = bounds.toRect().adjusted(dx, dy, -dx, -dy);
    const QRect inner = dial.adjusted(e, e, -e, -e);
    const int start = truncated(startAngle);
    const int span = truncated(spanAngle);

    painter->setPen(Qt::NoPen);
    painter->setBrush(status);
    painter->drawPie(dial, start, span);
    painter->setBrush(gradient > 0 ? gradientBrush(plain.color(), xl, yl, xr, yr) : plain);
    painter->setRenderHint(QPainter::Antialiasing, true);
    // The level is a percentage of the span, and `drawPie` takes sixteenths of a degree: a span of
    // 2880 at level 25 draws 720, or 45 degrees.
    painter->drawPie(dial, start, truncated(spanAngle / percent * fillLevel));
    if (showLine) {
        painter->setBrush(markColor);
        painter->drawPie(dial, markStart, markSpan);
    }
    // Pen and brush repeat the background gradient in the same coordinates, so the inner pie
    // blends in and only a ring remains visible.
    painter->setPen(QPen(QBrush(background), 1));
    painter->setBrush(background);
    painter->drawPie(inner, start, span);

    painter->setPen(Qt::white);
    painter->setBrush(Qt::white);
    painter->setFont(dialFont(truncated(a / valueFontShrink)));
    const auto centred = Qt::AlignHCenter | Qt::AlignVCenter;
    if (showValue && !valueText.isEmpty())
        painter->drawText(inner, centred,
                          unit.isEmpty() ? valueText : valueText + QLatin1Char(' ') + unit);
    if (!caption.isEmpty())
        painter->drawText(QRect(whole.topLeft(), QSize(2 * e, e)), centred, caption);
    if (showFlow) {
        const QString flowKey = QStringLiteral("FLOWTAG");
        // Shown until an evaluated flow has been stored under this key.
        QString flow = attributeValues.value(flowKey, QStringLiteral("0.00"));
        if (!flowUnit.isEmpty())
            flow += QLatin1Char(' ') + flowUnit;
        if (!flow.isEmpty()) {
            painter->setFont(dialFont(truncated(a / flowFontShrink)));
            // QRect's `right()` and `bottom()` lie one short of the edge, hence the `+ 1`. In a
            // 200 by 120 area at the origin the box starts at (100, 80), measures 100 by 40 and
            // ends exactly in the lower right corner.
            painter->drawText(QRect(whole.right() + 1 - 4 * e, whole.bottom() + 1 - 2 * a, 4 * e,
                                    2 * a),
                              centred, flow);
        }
    }
    painter->restore();
}
