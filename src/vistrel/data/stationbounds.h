// Copyright (c) Vistrel developers
#pragma once

/// The smallest box that holds the station positions added to it (degrees), for fitting a map
/// around stations. Empty until the first position is added.
class StationBounds
{
public:
    void add(double latitude, double longitude);
    bool isEmpty() const { return m_empty; }
    double south() const { return m_south; }
    double north() const { return m_north; }
    double west() const { return m_west; }
    double east() const { return m_east; }

private:
    bool m_empty = true;
    double m_south = 0;
    double m_north = 0;
    double m_west = 0;
    double m_east = 0;
};
