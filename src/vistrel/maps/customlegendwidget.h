// Copyright (c) Vistrel developers
#pragma once
#include "maps/ilegendwidget.h"

#include <QPixmap>
#include <QWidget>

#include <memory>

namespace Ui {
class CustomLegendWidget;
}

/// A site's own legend: the picture the server keeps as "prog\display\pic\legend.png".
class CustomLegendWidget : public QWidget, public ILegendWidget
{
    Q_OBJECT
public:
    explicit CustomLegendWidget(QWidget *parent = nullptr);
    ~CustomLegendWidget() override;

    /// Data that is no picture leaves the legend as it was.
    void setLegendImage(const QByteArray &data) override;
    QWidget *widget() override { return this; }
    const QPixmap &picture() const { return pixmap; }

private:
    std::unique_ptr<Ui::CustomLegendWidget> m_ui;
    QPixmap pixmap;
};
