// Copyright (c) Vistrel developers
#include "ui/elidedlabel.h"

#include <QPainter>
#include <QStyle>

// Shortens the text anew at each paint, so text() keeps the full string and a wider label shows
// more of it.
ElidedLabel::ElidedLabel(QWidget *parent)
    : QLabel(parent)
{
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    // paintEvent() draws the characters as they stand, so markup would appear as tags.
    setTextFormat(Qt::PlainText);
}

void ElidedLabel::paintEvent(QPaintEvent *event)
{
    Q_UNUSED(event)
    QPainter painter(this);
    const QRect room = contentsRect();
    const QString shown = fontMetrics().elidedText(text(), Qt::ElideRight, room.width());
    style()->drawItemText(&painter, room, int(alignment()), palette(), isEnabled(), shown,
                          foregroundRole());
}
