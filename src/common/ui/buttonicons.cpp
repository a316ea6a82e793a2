// Copyright (c) Vistrel developers
#include "ui/buttonicons.h"

#include <QAbstractButton>

namespace buttonicons {

void setIconSize(std::initializer_list<QAbstractButton *> buttons, const QSize &size)
{
    // Only the width decides: QSize(0, 24) and a default-constructed QSize, whose width is -1,
    // both give 32 x 32.
    const QSize shown = size.width() > 0 ? size : QSize(defaultSide, defaultSide);
    for (QAbstractButton *button : buttons)
        button->setIconSize(shown);
}

} // namespace buttonicons
