// Copyright (c) Vistrel developers
#include "maps/customlegendwidget.h"

#include "ui_customlegendwidget.h"

CustomLegendWidget::CustomLegendWidget(QWidget *parent)
    : QWidget(parent)
    , m_ui(std::make_unique<Ui::CustomLegendWidget>())
{
    m_ui->setupUi(this);
}

CustomLegendWidget::~CustomLegendWidget() = default;

void CustomLegendWidget::setLegendImage(const QByteArray &data)
{
    if (pixmap.loadFromData(data))
        m_ui->label->setPixmap(pixmap);
}
