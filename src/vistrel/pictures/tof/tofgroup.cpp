// Copyright (c) Vistrel developers
#include "pictures/tof/tofgroup.h"

#include <algorithm>

// Lets several objects act as one: drawing, blinking, connection state, reset and scaling are
// applied to the group and passed on to its members. Members belong to the group and are deleted
// with it, so nothing else may delete them. Each member points back to its group, both when added
// and when copied.
tofGroup::tofGroup(QObject *owner)
    : tofObject(owner)
{
    kind = GroupKind;
}

tofGroup::~tofGroup()
{
    qDeleteAll(members);
    members.clear();
}

void tofGroup::addChild(tofObject *member)
{
    if (!member)
        return;
    member->parentGroup = this;
    members.append(member);
    xl = std::min(xl, member->xl);
    yl = std::min(yl, member->yl);
    xr = std::max(xr, member->xr);
    yr = std::max(yr, member->yr);
}

void tofGroup::paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget)
{
    if (!visibleState)
        return;
    for (tofObject *member : qAsConst(members))
        member->paint(painter, option, widget);
}

bool tofGroup::toggleBlink()
{
    bool toggled = tofObject::toggleBlink();
    // The member is called before the flag is tested; the other way round, the first flip would
    // keep later members from blinking.
    for (tofObject *member : qAsConst(members))
        toggled = member->toggleBlink() || toggled;
    return toggled;
}

void tofGroup::setActiveConnection(qint16 state)
{
    tofObject::setActiveConnection(state);
    for (tofObject *member : qAsConst(members))
        member->setActiveConnection(state);
}

void tofGroup::resetDynamicState()
{
    tofObject::resetDynamicState();
    for (tofObject *member : qAsConst(members))
        member->resetDynamicState();
}

void tofGroup::scaleBy(float factor)
{
    tofObject::scaleBy(factor);
    for (tofObject *member : qAsConst(members))
        member->scaleBy(factor);
}

void tofGroup::copyFrom(const tofGroup &other)
{
    copyCommonFields(other);
    for (const tofObject *member : other.members) {
        tofObject *copy = member->clone();
        if (!copy)
            continue;
        // Clones are appended directly, without widening the rectangle as adding a child does.
        copy->parentGroup = this;
        members.append(copy);
    }
}
