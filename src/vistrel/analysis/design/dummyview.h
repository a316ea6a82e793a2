// Copyright (c) Vistrel developers
#pragma once
#include <QGraphicsView>

/// The designer's map view: hands its resizes to the designer, which keeps the map's centre
/// and scale, instead of the view's own handling.
class dummyView : public QGraphicsView
{
    Q_OBJECT
public:
    explicit dummyView(QWidget *parent = nullptr);

protected:
    void resizeEvent(QResizeEvent *event) override;
};
