// Copyright (c) Vistrel developers
#include "maps/customlegendwidget.h"

#include "core/boundedimage.h"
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
    // The legend comes from the server: its declared size is checked before it is decoded.
    constexpr qint64 largestLegendPixels = qint64(4096) * 4096;
    const QImage image = boundedimage::decode(data, largestLegendPixels);
    if (image.isNull())
        return;
    pixmap = QPixmap::fromImage(image);
    m_ui->label->setPixmap(pixmap);
}
