// Copyright (c) Vistrel developers
#pragma once
#include <QColor>
#include <QString>

/// The colour buttons of the trend windows keep their colour only in their style sheet,
/// "* { background-color: rgb(r,g,b) }" with the components in decimal.
QString colorStyleSheet(const QColor &color);
/// The colour of such a style sheet: the first three numbers between "rgb(" and ")", alpha 255;
/// an invalid colour when the text holds no such colour.
QColor colorFromStyleSheet(const QString &styleSheet);
