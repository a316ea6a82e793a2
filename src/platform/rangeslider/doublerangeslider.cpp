// Copyright (c) Vistrel developers
#include "doublerangeslider.h"

#include <QMouseEvent>
#include <QPainter>
#include <QStyleOption>

#include <cmath>

namespace {
constexpr int handleWidth = 10;
constexpr int handleHeight = 18;
constexpr int grooveHeight = 4;
constexpr int preferredWidth = 160;
// Three handle widths make 30 pixels, which leaves the handle centres 20 pixels of travel once
// half a handle is taken off at either end.
constexpr int shortestWidth = 3 * handleWidth;
} // namespace

DoubleRangeSlider::DoubleRangeSlider(QWidget *parent)
    : DoubleRangeSlider(Qt::Horizontal, parent)
{}

DoubleRangeSlider::DoubleRangeSlider(Qt::Orientation orientation, QWidget *parent)
    : QWidget(parent)
    , m_model(new RangeSliderModel(this))
    , m_orientation(orientation)
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setFocusPolicy(Qt::StrongFocus);
    // Passed on without a repaint: painting depends on the positions and the range, and the model
    // reports a moved handle through positionsChanged.
    connect(m_model, &RangeSliderModel::valuesChanged, this, &DoubleRangeSlider::valuesChanged);
    connect(m_model, &RangeSliderModel::positionsChanged, this,
            [this](double lower, double upper) {
                update();
                emit positionsChanged(lower, upper);
            });
    // A new range shifts the handles in pixels even when their positions stay the same, so
    // positionsChanged alone would leave a stale picture.
    connect(m_model, &RangeSliderModel::rangeChanged, this, qOverload<>(&QWidget::update));
    connect(m_model, &RangeSliderModel::sliderReleased, this, &DoubleRangeSlider::sliderReleased);
}

void DoubleRangeSlider::setOrientation(Qt::Orientation orientation)
{
    m_orientation = orientation;
    updateGeometry();
}

void DoubleRangeSlider::setValues(double minimumValue, double maximumValue)
{
    m_model->setValues(minimumValue, maximumValue);
}

QSize DoubleRangeSlider::sizeHint() const
{
    return {preferredWidth, handleHeight + 2};
}

QSize DoubleRangeSlider::minimumSizeHint() const
{
    return {shortestWidth, handleHeight + 2};
}

QRectF DoubleRangeSlider::grooveRect() const
{
    const double half = handleWidth / 2.0;
    // The groove starts and ends half a handle inside the widget, so a handle centred on either
    // end of the range is not cut off. At a width of 160 it runs from 5 to 155.
    return {half, (height() - grooveHeight) / 2.0, qMax(0.0, width() - 2 * half),
            double(grooveHeight)};
}

double DoubleRangeSlider::pixelOf(double position) const
{
    const QRectF groove = grooveRect();
    const double span = maximum() - minimum();
    // An empty range would divide by zero below; both handles then sit at the left end.
    if (span <= 0.0)
        return groove.left();
    // With a range of 0 to 100 and a width of 160, position 50 gives 5 + 0.5 * 150 = 80.
    return groove.left() + (position - minimum()) / span * groove.width();
}

double DoubleRangeSlider::positionAt(double pixel) const
{
    const QRectF groove = grooveRect();
    if (groove.width() <= 0.0)
        return minimum();
    // A drag may leave the widget, so the fraction is held within the groove: at a width of 160,
    // pixel 200 gives 1.3, taken as 1, and so the maximum.
    const double fraction = qBound(0.0, (pixel - groove.left()) / groove.width(), 1.0);
    return minimum() + fraction * (maximum() - minimum());
}

double DoubleRangeSlider::snapped(double position) const
{
    if (m_singleStep <= 0.0)
        return position;
    // Steps count from the minimum, not from zero: with minimum 5 and step 10, position 18 is 1.3
    // steps and becomes 15. Rounding up can pass the maximum when the range is no whole number of
    // steps; the model clamps the result.
    return minimum() + std::round((position - minimum()) / m_singleStep) * m_singleStep;
}

QRectF DoubleRangeSlider::handleRect(double position) const
{
    return {pixelOf(position) - handleWidth / 2.0, (height() - handleHeight) / 2.0,
            double(handleWidth), double(handleHeight)};
}

void DoubleRangeSlider::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // The style sheet's background, as any plain widget draws it.
    QStyleOption option;
    option.initFrom(this);
    style()->drawPrimitive(QStyle::PE_Widget, &option, &painter, this);
    painter.setRenderHint(QPainter::Antialiasing);

    const QPalette &colours = palette();
    const QRectF groove = grooveRect();
    painter.setPen(colours.color(QPalette::Mid));
    painter.setBrush(colours.color(QPalette::Base));
    painter.drawRoundedRect(groove, 2, 2);

    const double left = pixelOf(minimumPosition());
    const double right = pixelOf(maximumPosition());
    painter.setPen(Qt::NoPen);
    painter.setBrush(isEnabled() ? colours.color(QPalette::Highlight)
                                 : colours.color(QPalette::Mid));
    // The selected span joins the handle centres and is drawn before the handles, which then cover
    // its ends.
    painter.drawRect(QRectF(left, groove.top(), right - left, groove.height()));

    painter.setPen(colours.color(QPalette::Dark));
    painter.setBrush(colours.color(QPalette::Button));
    painter.drawRoundedRect(handleRect(minimumPosition()), 2, 2);
    painter.drawRoundedRect(handleRect(maximumPosition()), 2, 2);
}

void DoubleRangeSlider::mousePressEvent(QMouseEvent *event)
{
    // With an empty range there is nothing to drag, and m_dragged stays None, so the moves and the
    // release that follow go to the base class too.
    if (event->button() != Qt::LeftButton || maximum() <= minimum()) {
        QWidget::mousePressEvent(event);
        return;
    }
    const double x = event->localPos().x();
    // The distance decides, not a hit on a handle, so a press anywhere takes the nearer one: with
    // centres at 20 and 80, a press at 40 takes the lower handle.
    const double toLower = std::abs(x - pixelOf(minimumPosition()));
    const double toUpper = std::abs(x - pixelOf(maximumPosition()));
    // Handles on one spot: the one on the side of the press, so that both can move apart.
    if (toLower < toUpper || (toLower == toUpper && x < pixelOf(minimumPosition())))
        m_dragged = RangeSliderModel::Handle::Minimum;
    else
        m_dragged = RangeSliderModel::Handle::Maximum;
    // The press itself already brings the handle to the pointer. m_dragged has to be set by now,
    // or the move would be passed to the base class.
    mouseMoveEvent(event);
    event->accept();
}

void DoubleRangeSlider::mouseMoveEvent(QMouseEvent *event)
{
    if (m_dragged == RangeSliderModel::Handle::None) {
        QWidget::mouseMoveEvent(event);
        return;
    }
    const double position = snapped(positionAt(event->localPos().x()));
    if (m_dragged == RangeSliderModel::Handle::Minimum)
        m_model->setMinimumPosition(position);
    else
        m_model->setMaximumPosition(position);
    event->accept();
}

void DoubleRangeSlider::mouseReleaseEvent(QMouseEvent *event)
{
    if (m_dragged == RangeSliderModel::Handle::None) {
        QWidget::mouseReleaseEvent(event);
        return;
    }
    // Cleared before release(), so that slots run by the model's signals find the drag already
    // over.
    m_dragged = RangeSliderModel::Handle::None;
    m_model->release();
    event->accept();
}
