// Copyright (c) Vistrel developers
#include "records/configtag.h"

#include "records/latin1.h"
#include "records/recordtext.h"

namespace {

void setMarked(std::string &field, const std::string &value, std::size_t length, bool markChange,
               quint16 bit, quint16 &changeMask)
{
    field = value.substr(0, length);
    if (markChange)
        changeMask |= bit;
}

} // namespace

void ConfigTag::setAlarmPriority(const std::string &value, bool markChange)
{
    setMarked(m_alarmPriority, value, std::string::npos, markChange, alarmPriorityChanged,
              m_changeMask);
}

void ConfigTag::setDescription(QString value)
{
    value.truncate(descriptionLength);
    m_description = std::move(value);
}

void ConfigTag::setRawRtuValue(const std::string &value, bool markChange)
{
    setMarked(m_rawRtuValue, value, valueLength, markChange, rawRtuValueChanged, m_changeMask);
}

void ConfigTag::setHmiValue(const std::string &value, bool markChange)
{
    setMarked(m_hmiValue, value, valueLength, markChange, hmiValueChanged, m_changeMask);
}

void ConfigTag::setHgrValue(const std::string &value, bool markChange)
{
    setMarked(m_hgrValue, value, valueLength, markChange, hgrValueChanged, m_changeMask);
}

void ConfigTag::setAlarmAcknowledged(int value, bool markChange)
{
    m_alarmAcknowledged = value;
    if (markChange)
        m_changeMask |= alarmAcknowledgedChanged;
}

void ConfigTag::setAlarmSuspendedUntil(const std::string &value, bool markChange)
{
    setMarked(m_alarmSuspendedUntil, value, std::string::npos, markChange,
              alarmSuspendedUntilChanged, m_changeMask);
}

void ConfigTag::setSetpointValue(const std::string &value, bool markChange)
{
    setMarked(m_setpointValue, value, std::string::npos, markChange, setpointValueChanged,
              m_changeMask);
}

bool ConfigTag::isAlarmTag() const
{
    return !m_alarmKind.empty() || records::cIntValue(m_centralAlarm) > 0 ||
           records::cIntValue(m_localAlarm) > 0;
}

bool ConfigTag::isSetpointTag() const
{
    return !m_setpointKind.empty() || records::cIntValue(m_setpoint) > 0;
}

bool ConfigTag::isPictureNumberTag() const
{
    return m_item == "PICTURE" && m_subItem.find("NR") != std::string::npos;
}

QString ConfigTag::metaTag() const
{
    return isPictureNumberTag() ? m_extra1 : records::fromLatin1(m_dataDescription);
}

bool ConfigTag::operator==(const ConfigTag &other) const
{
    return fields() == other.fields();
}
