// Copyright (c) Vistrel developers
#pragma once
#include <QGraphicsTextItem>

/// A free text of the analysis designer: edited in place, editable again on a double click.
class AnalyseTextItem : public QGraphicsTextItem
{
    Q_OBJECT
public:
    enum { Type = UserType + 3 };

    explicit AnalyseTextItem(QGraphicsItem *parent = nullptr, QGraphicsScene *scene = nullptr);

    int type() const override { return Type; }

signals:
    void lostFocus(AnalyseTextItem *item);
    void selectedChange(QGraphicsItem *item);

protected:
    QVariant itemChange(GraphicsItemChange change, const QVariant &value) override;
    void focusOutEvent(QFocusEvent *event) override;
    void mouseDoubleClickEvent(QGraphicsSceneMouseEvent *event) override;
};
