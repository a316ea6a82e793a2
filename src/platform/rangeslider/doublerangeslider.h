// Copyright (c) Vistrel developers
#pragma once
#include "rangeslider/rangeslidermodel.h"

#include <QWidget>

/// A horizontal slider with two handles over a range of doubles: the period sliders of the trend
/// windows. The numbers live in its `RangeSliderModel`; this class draws them and turns the
/// mouse into handle positions. Dragging moves a handle, releasing it ends the drag.
class DoubleRangeSlider : public QWidget
{
    Q_OBJECT
public:
    explicit DoubleRangeSlider(QWidget *parent = nullptr);
    explicit DoubleRangeSlider(Qt::Orientation orientation, QWidget *parent = nullptr);

    RangeSliderModel *model() const { return m_model; }
    /// Only the horizontal form is drawn; a vertical one keeps its numbers.
    Qt::Orientation orientation() const { return m_orientation; }
    void setOrientation(Qt::Orientation orientation);
    /// Dragged positions snap to multiples of the step from the minimum; 0 does not snap.
    void setSingleStep(double step) { m_singleStep = step; }
    double singleStep() const { return m_singleStep; }

    double minimum() const { return m_model->minimum(); }
    double maximum() const { return m_model->maximum(); }
    void setMinimum(double minimum) { m_model->setMinimum(minimum); }
    void setMaximum(double maximum) { m_model->setMaximum(maximum); }
    void setRange(double minimum, double maximum) { m_model->setRange(minimum, maximum); }
    double minimumValue() const { return m_model->minimumValue(); }
    double maximumValue() const { return m_model->maximumValue(); }
    double minimumPosition() const { return m_model->minimumPosition(); }
    double maximumPosition() const { return m_model->maximumPosition(); }
    void setMinimumPosition(double position) { m_model->setMinimumPosition(position); }
    void setMaximumPosition(double position) { m_model->setMaximumPosition(position); }
    void setPositions(double minimum, double maximum) { m_model->setPositions(minimum, maximum); }
    bool hasTracking() const { return m_model->hasTracking(); }
    void setTracking(bool tracking) { m_model->setTracking(tracking); }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    /// The handle's centre in pixels for a position, and back.
    double pixelOf(double position) const;
    double positionAt(double pixel) const;

public slots:
    void setValues(double minimumValue, double maximumValue);
    void setMinimumValue(double value) { m_model->setMinimumValue(value); }
    void setMaximumValue(double value) { m_model->setMaximumValue(value); }

signals:
    void valuesChanged(double minimumValue, double maximumValue);
    void positionsChanged(double minimumPosition, double maximumPosition);
    void sliderReleased();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    QRectF grooveRect() const;
    QRectF handleRect(double position) const;
    double snapped(double position) const;

    RangeSliderModel *m_model;
    Qt::Orientation m_orientation = Qt::Horizontal;
    RangeSliderModel::Handle m_dragged = RangeSliderModel::Handle::None;
    double m_singleStep = 0.0;
};
