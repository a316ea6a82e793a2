// Copyright (c) Vistrel developers
#pragma once
#include "maps/ilegendwidget.h"

#include <QWidget>

#include <memory>

namespace Ui {
class StandardLegendWidget;
}

/// The built-in legend: the connection and status pictures of the stations with their meaning.
class StandardLegendWidget : public QWidget, public ILegendWidget
{
    Q_OBJECT
public:
    explicit StandardLegendWidget(QWidget *parent = nullptr);
    ~StandardLegendWidget() override;

    void setLegendImage(const QByteArray &data) override;
    QWidget *widget() override { return this; }

private:
    std::unique_ptr<Ui::StandardLegendWidget> m_ui;
};
