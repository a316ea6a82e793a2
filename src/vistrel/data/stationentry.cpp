// Copyright (c) Vistrel developers
#include "data/stationentry.h"

void StationEntry::addToThirdList(const QString &text)
{
    if (!text.isEmpty() && !m_thirdList.contains(text))
        m_thirdList.append(text);
}
