// Copyright (c) Vistrel developers
#include "pictures/tof/tofobject.h"

tofObject::tofObject(QObject *owner)
    : owner(owner)
{}

tofObject::~tofObject()
{
    // A watcher may stop watching while it is told; work on a copy.
    const QVector<PictureObjectWatcher *> watchers = m_watchers;
    m_watchers.clear();
    for (PictureObjectWatcher *watcher : watchers)
        watcher->pictureObjectDestroyed(this);
}

QRectF tofObject::boundingRect() const
{
    return QRectF(xl, yl, xr - xl, yr - yl);
}

void tofObject::paint(QPainter *, const QStyleOptionGraphicsItem *, QWidget *) {}

void tofObject::initialize() {}

bool tofObject::toggleBlink()
{
    if (!blink)
        return false;
    blinkPhase = !blinkPhase;
    return true;
}

void tofObject::setActiveConnection(qint16 state)
{
    connectionState = state;
}

void tofObject::refresh() {}

void tofObject::addWatcher(PictureObjectWatcher *watcher)
{
    if (watcher && !m_watchers.contains(watcher))
        m_watchers.append(watcher);
}

void tofObject::removeWatcher(PictureObjectWatcher *watcher)
{
    m_watchers.removeAll(watcher);
}
