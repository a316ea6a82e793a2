// Copyright (c) Vistrel developers
#include "maps/standardlegendwidget.h"

#include "ui_standardlegendwidget.h"

// Fills itself from the designer form, so its pictures and texts are not set in this code.
StandardLegendWidget::StandardLegendWidget(QWidget *parent)
    : QWidget(parent)
    , m_ui(std::make_unique<Ui::StandardLegendWidget>())
{
    m_ui->setupUi(this);
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Window);
}

// Defined here because unique_ptr needs the complete form class to delete it.
StandardLegendWidget::~StandardLegendWidget() = default;

void StandardLegendWidget::setLegendImage(const QByteArray &data)
{
    Q_UNUSED(data)
}
