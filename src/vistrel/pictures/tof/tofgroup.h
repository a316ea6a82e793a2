// Copyright (c) Vistrel developers
#pragma once
#include "pictures/tof/tofobject.h"

#include <QList>

/// Holds member objects, which it owns and passes blinking and the connection state on to.
/// Members are not items of the scene: only the group is.
class tofGroup : public tofObject
{
public:
    explicit tofGroup(QObject *owner = nullptr);
    ~tofGroup() override;

    /// Takes the member (nothing for null) and widens the group's rectangle to contain it;
    /// the union starts from the group's own rectangle, so an unset group includes the origin.
    void addChild(tofObject *member);

    /// Each member paints itself, in member order; an invisible group paints none.
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option,
               QWidget *widget) override;
    /// True when the group itself or any member, however deep, flipped.
    bool toggleBlink() override;
    void setActiveConnection(qint16 state) override;
    /// The group's own state first, then each member's.
    void resetDynamicState() override;
    void scaleBy(float factor) override;
    /// The common fields, then a clone of each member of `other` that has a class of its own.
    virtual void copyFrom(const tofGroup &other);

    QList<tofObject *> members;
};
