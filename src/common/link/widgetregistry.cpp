// Copyright (c) Vistrel developers
#include "link/widgetregistry.h"

#include "link/logging.h"

namespace {
constexpr qint16 firstReference = 1;
} // namespace

WidgetRegistry::WidgetRegistry(qint16 highest)
    : m_random(QRandomGenerator::securelySeeded())
    , m_highest(highest)
{}

// A destroyed window leaves a null guard under its reference; erase returns the next entry, so the
// loop must not advance as well.
void WidgetRegistry::forgetDestroyed()
{
    for (auto it = m_widgets.begin(); it != m_widgets.end();) {
        if (it.value().isNull())
            it = m_widgets.erase(it);
        else
            ++it;
    }
}

qint16 WidgetRegistry::add(QObject *widget)
{
    forgetDestroyed();
    // Must come before the draw below, which would never end with every reference taken.
    if (m_widgets.size() >= m_highest) {
        qCCritical(lcLinkRegistry) << "widget registry full";
        return -1;
    }
    qint16 reference = 0;
    do {
        // The upper bound is exclusive, hence the + 1, computed as int so that 32767 does not
        // overflow.
        reference = qint16(m_random.bounded(int(firstReference), m_highest + 1));
    } while (m_widgets.contains(reference));
    m_widgets.insert(reference, widget);
    return reference;
}

qint16 WidgetRegistry::lowestReference(const QObject *widget) const
{
    qint16 lowest = 0;
    if (!widget)
        return lowest;
    // The hash has no order, so the whole table is searched.
    for (auto it = m_widgets.cbegin(); it != m_widgets.cend(); ++it) {
        if (it.value() == widget && (lowest == 0 || it.key() < lowest))
            lowest = it.key();
    }
    return lowest;
}
