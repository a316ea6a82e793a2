// Copyright (c) Vistrel developers
#include "skarvel/skarvel.h"

// Plain accessors of Station: the setters store what they are given as it is and the getters
// return it, except numberValue(), which parses the text number as decimal on each call and gives
// 0 for text that is no integer.
QString Station::number() const
{
    return m_number;
}

void Station::setNumber(const QString &number)
{
    m_number = number;
}

int Station::numberValue() const
{
    return m_number.toInt(nullptr, 10);
}

QString Station::name() const
{
    return m_name;
}

void Station::setName(const QString &name)
{
    m_name = name;
}

QString Station::groups() const
{
    return m_groups;
}

void Station::setGroups(const QString &groups)
{
    m_groups = groups;
}

int Station::referenceNumber() const
{
    return m_referenceNumber;
}

void Station::setReferenceNumber(int referenceNumber)
{
    m_referenceNumber = referenceNumber;
}
