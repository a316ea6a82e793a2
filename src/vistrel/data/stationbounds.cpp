// Copyright (c) Vistrel developers
#include "data/stationbounds.h"

#include <QtGlobal>

// The first position sets all four sides, so the zeros they start from never stretch the box;
// later ones only widen it.
void StationBounds::add(double latitude, double longitude)
{
    if (m_empty) {
        m_south = m_north = latitude;
        m_west = m_east = longitude;
        m_empty = false;
        return;
    }
    m_south = qMin(m_south, latitude);
    m_north = qMax(m_north, latitude);
    m_west = qMin(m_west, longitude);
    m_east = qMax(m_east, longitude);
}
