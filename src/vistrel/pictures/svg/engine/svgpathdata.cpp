// Copyright (c) Vistrel developers
// Path data of `path` and glyph outlines: the SVG path grammar with arcs as cubic curves.
#include "pictures/svg/engine/svgvaluereaders.h"

#include <QPainterPath>
#include <QtMath>

#include <cmath>

namespace vsvg {

namespace {

// A quarter turn plus a little slack, so that rounding does not cost an extra curve: a half turn
// divided by this is just under 2 and rounds up to 2, even if the angle came out slightly too
// large.
constexpr double quarterTurnSlack = M_PI_2 + 0.001;

// Numbers one repetition of a command takes, the same for its absolute and relative form. 0 marks
// the closing command and -1 an unknown one; readPathData() relies on that difference.
int argumentCount(QChar command)
{
    switch (command.toUpper().unicode()) {
    case 'M':
    case 'L':
    case 'T':
        return 2;
    case 'H':
    case 'V':
        return 1;
    case 'C':
        return 6;
    case 'S':
    case 'Q':
        return 4;
    case 'A':
        return 7;
    case 'Z':
        return 0;
    default:
        return -1;
    }
}

// Signed angle from u to v, between -pi and pi, from their cross and dot products. The lengths
// cancel out, so the vectors need not be normalised: (1, 0) to (0, 1) gives pi / 2.
double angleBetween(double ux, double uy, double vx, double vy)
{
    return std::atan2(ux * vy - uy * vx, ux * vx + uy * vy);
}

// An elliptical arc from `from` to `to` as cubic curves (the SVG endpoint parameterisation).
void arcTo(QPainterPath &path, const QPointF &from, double rx, double ry, double xAxisRotation,
           bool largeArc, bool sweep, const QPointF &to)
{
    if (from == to)
        return;                                    // SVG 1.1: such an arc is omitted
    rx = std::abs(rx);
    ry = std::abs(ry);
    if (rx == 0 || ry == 0) {
        path.lineTo(to);                           // SVG 1.1: a straight line
        return;
    }
    const double phi = qDegreesToRadians(xAxisRotation);
    const double cosPhi = std::cos(phi);
    const double sinPhi = std::sin(phi);
    const double dx = (from.x() - to.x()) / 2;
    const double dy = (from.y() - to.y()) / 2;
    // Half the chord, turned into the ellipse's own axes. There the midpoint of the chord is the
    // origin, `from` lies at (x1, y1) and `to` at (-x1, -y1).
    const double x1 = cosPhi * dx + sinPhi * dy;
    const double y1 = -sinPhi * dx + cosPhi * dy;

    // Radii too small to reach the end point grow just enough.
    const double excess = (x1 * x1) / (rx * rx) + (y1 * y1) / (ry * ry);
    // From 0, 0 to 100, 0 with both radii 25, x1 is -50 and the excess 4, so the radii double to
    // 50 and just span the chord.
    if (excess > 1) {
        const double grow = std::sqrt(excess);
        rx *= grow;
        ry *= grow;
    }
    const double rx2 = rx * rx;
    const double ry2 = ry * ry;
    const double numerator = rx2 * ry2 - rx2 * y1 * y1 - ry2 * x1 * x1;
    const double denominator = rx2 * y1 * y1 + ry2 * x1 * x1;
    // Once the radii have grown the numerator should be 0 but may round to slightly below; the
    // clamp keeps the square root from giving NaN.
    double factor = denominator == 0 ? 0 : std::sqrt(std::max(0.0, numerator / denominator));
    // Two ellipses of this size pass through both points. The flags pick one, and the sign of the
    // factor selects its centre.
    if (largeArc == sweep)
        factor = -factor;
    const double cx1 = factor * rx * y1 / ry;
    const double cy1 = -factor * ry * x1 / rx;
    // Turns the centre back to the path's axes and moves it from the chord's midpoint to its real
    // place.
    const double cx = cosPhi * cx1 - sinPhi * cy1 + (from.x() + to.x()) / 2;
    const double cy = sinPhi * cx1 + cosPhi * cy1 + (from.y() + to.y()) / 2;

    const double startAngle = angleBetween(1, 0, (x1 - cx1) / rx, (y1 - cy1) / ry);
    double sweepAngle = angleBetween((x1 - cx1) / rx, (y1 - cy1) / ry, (-x1 - cx1) / rx,
                                     (-y1 - cy1) / ry);
    // The angle found is the one of at most half a turn, whichever way it runs. A full turn is
    // added or taken so that it follows the sweep flag: pi / 2 without sweep becomes -3 pi / 2.
    if (!sweep && sweepAngle > 0)
        sweepAngle -= 2 * M_PI;
    else if (sweep && sweepAngle < 0)
        sweepAngle += 2 * M_PI;
    // Extreme numbers can overflow on the way here. A straight line keeps the path connected, and
    // the check must come before the angle is cast to int.
    if (!std::isfinite(cx) || !std::isfinite(cy) || !std::isfinite(sweepAngle)) {
        path.lineTo(to);
        return;
    }

    const int segments = std::max(1, int(std::ceil(std::abs(sweepAngle) / quarterTurnSlack)));
    const double step = sweepAngle / segments;
    // Equals 4 / 3 * tan(step / 4), the handle length with which a cubic curve follows a circular
    // arc; about 0.552 for a quarter turn.
    const double control = 8.0 / 3.0 * std::pow(std::sin(step / 4), 2) / std::sin(step / 2);
    // Maps a point of the unit circle onto the scaled, turned and shifted ellipse, so the curves
    // below can be worked out on the circle.
    const auto onEllipse = [&](double x, double y) {
        return QPointF(cx + rx * cosPhi * x - ry * sinPhi * y,
                       cy + rx * sinPhi * x + ry * cosPhi * y);
    };
    double angle = startAngle;
    for (int i = 0; i < segments; ++i) {
        const double next = angle + step;
        const double c0 = std::cos(angle);
        const double s0 = std::sin(angle);
        const double c1 = std::cos(next);
        const double s1 = std::sin(next);
        // The last curve ends exactly on `to`, not on a computed point, because readPathData()
        // continues from there.
        const QPointF end = i == segments - 1 ? to : onEllipse(c1, s1);
        path.cubicTo(onEllipse(c0 - control * s0, s0 + control * c0),
                     onEllipse(c1 + control * s1, s1 - control * c1), end);
        angle = next;
    }
}

bool isPathSpace(QChar c)
{
    const ushort u = c.unicode();
    return u == ' ' || u == '\t' || u == '\n' || u == '\r';
}

void skipPathSpace(const QChar *&position, const QChar *end)
{
    while (position < end && isPathSpace(*position))
        ++position;
}

bool startsPathNumber(QChar c)
{
    const ushort u = c.unicode();
    return (u >= '0' && u <= '9') || u == '-' || u == '+' || u == '.';
}

// The arguments of an arc command. Its two flags are single digits that need no separator
// ("a25 25 0 1150 0" is valid SVG: flags 1 and 1, end point 50 0); a flag written as a longer
// number ("1.0") is still read whole, as the plain number lists read it.
QVector<double> readArcArguments(const QChar *&position, const QChar *end)
{
    constexpr int largeArcSlot = 3;
    constexpr int sweepSlot = 4;
    constexpr int argumentsPerArc = 7;
    QVector<double> numbers;
    // Counts the place within the current arc and starts again after seven, so the flag places are
    // also found in repeated arcs. `position` is left at the first character that is no argument.
    for (int slot = 0;; slot = (slot + 1) % argumentsPerArc) {
        skipPathSpace(position, end);
        if (position == end || !startsPathNumber(*position))
            break;
        const bool flag = slot == largeArcSlot || slot == sweepSlot;
        const QChar first = *position;
        // At the end of the text this is a null character, so a final lone digit still passes as a
        // flag.
        const QChar next = position + 1 < end ? position[1] : QChar();
        if (flag && (first == QLatin1Char('0') || first == QLatin1Char('1')) &&
            next != QLatin1Char('.') && next != QLatin1Char('e') && next != QLatin1Char('E')) {
            numbers.append(first == QLatin1Char('1') ? 1 : 0);
            ++position;
        } else {
            numbers.append(readNumber(position, end));
        }
        skipPathSpace(position, end);
        // Takes one comma at most. A second one cannot start a number, so it ends the list.
        if (position < end && *position == QLatin1Char(','))
            ++position;
    }
    return numbers;
}

} // namespace

// Adds to `path` command by command. True means the text was read to its end; on false the path
// still holds everything before the unknown command.
bool readPathData(QStringView text, QPainterPath &path)
{
    const QChar *position = text.begin();
    const QChar *end = text.end();
    QPointF current;
    QPointF subpathStart;
    QPointF lastControl;                           // second control point of the last curve
    QChar previous;

    for (;;) {
        while (position < end && (*position == QLatin1Char(' ') || *position == QLatin1Char('\t')
                                  || *position == QLatin1Char('\n')
                                  || *position == QLatin1Char('\r')))
            ++position;
        if (position == end)
            return true;
        QChar command = *position;
        const int count = argumentCount(command);
        if (count < 0)
            return false;                          // keeps what was read before
        ++position;
        // Collects all numbers up to the next command before any is drawn. Arcs need their own
        // reader because their flags may run into the next number.
        const QVector<double> numbers = command.toUpper() == QLatin1Char('A')
                                            ? readArcArguments(position, end)
                                            : readNumberList(position, end);

        if (count == 0) {
            path.closeSubpath();
            // Closing moves the pen back to the subpath's start, and a relative command that
            // follows counts from there.
            current = subpathStart;
            previous = command;
            continue;
        }
        // Groups cut short at the end are dropped.
        for (int at = 0; at + count <= numbers.size(); at += count) {
            const double *n = numbers.constData() + at;
            const bool relative = command.isLower();
            // Taken before `current` moves, so all points of one relative group count from the
            // group's start.
            const QPointF origin = relative ? current : QPointF();
            switch (command.toUpper().unicode()) {
            case 'M':
                current = origin + QPointF(n[0], n[1]);
                path.moveTo(current);
                subpathStart = current;
                // Further pairs after a move are lines.
                command = relative ? QLatin1Char('l') : QLatin1Char('L');
                break;
            case 'L':
                current = origin + QPointF(n[0], n[1]);
                path.lineTo(current);
                break;
            case 'H':
                current.setX(relative ? current.x() + n[0] : n[0]);
                path.lineTo(current);
                break;
            case 'V':
                current.setY(relative ? current.y() + n[0] : n[0]);
                path.lineTo(current);
                break;
            case 'C': {
                const QPointF c1 = origin + QPointF(n[0], n[1]);
                const QPointF c2 = origin + QPointF(n[2], n[3]);
                current = origin + QPointF(n[4], n[5]);
                path.cubicTo(c1, c2, current);
                lastControl = c2;
                break;
            }
            case 'S': {
                // `lastControl` keeps its value through lines and moves, so it counts only
                // directly after a cubic curve. Then it is mirrored at the current point: 8, 6 at
                // 10, 10 gives 12, 14.
                const QChar p = previous.toUpper();
                const QPointF c1 = (p == QLatin1Char('C') || p == QLatin1Char('S'))
                                       ? 2 * current - lastControl
                                       : current;
                const QPointF c2 = origin + QPointF(n[0], n[1]);
                current = origin + QPointF(n[2], n[3]);
                path.cubicTo(c1, c2, current);
                lastControl = c2;
                break;
            }
            case 'Q': {
                const QPointF c = origin + QPointF(n[0], n[1]);
                current = origin + QPointF(n[2], n[3]);
                path.quadTo(c, current);
                lastControl = c;
                break;
            }
            case 'T': {
                const QChar p = previous.toUpper();
                const QPointF c = (p == QLatin1Char('Q') || p == QLatin1Char('T'))
                                      ? 2 * current - lastControl
                                      : current;
                current = origin + QPointF(n[0], n[1]);
                path.quadTo(c, current);
                // Stores the mirrored point, so a chain of these commands keeps mirroring from
                // curve to curve.
                lastControl = c;
                break;
            }
            case 'A': {
                const QPointF target = origin + QPointF(n[5], n[6]);
                arcTo(path, current, n[0], n[1], n[2], std::abs(n[3]) >= 1, std::abs(n[4]) >= 1,
                      target); // the flags' integer parts, never cast
                // The pen moves to the end point even where arcTo() drew a line or nothing.
                current = target;
                break;
            }
            }
            // Set after each group, not each command, so the second group of a smooth curve
            // mirrors the control point of the first.
            previous = command;
        }
    }
}

} // namespace vsvg
