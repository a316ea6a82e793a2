// Copyright (c) Vistrel developers
#include "records/dutyrosterentry.h"

namespace {

constexpr int firstTextField = 1;
constexpr int firstSlotField = firstTextField + DutyRosterEntry::textCount;
constexpr int minimumFieldCount = firstSlotField + 1;

const QChar rosterFieldSeparator = QLatin1Char(';');

} // namespace

DutyRosterEntry::DutyRosterEntry()
{
    m_texts.reserve(textCount);
    for (int i = 0; i < textCount; ++i)
        m_texts.append(QString());
    m_slotValues.fill(0, slotCount);
}

void DutyRosterEntry::setSlot(int index, int value)
{
    if (index < 0 || index >= slotCount)
        return;
    m_slotValues[index] = value;
}

bool DutyRosterEntry::fromString(const QString &text)
{
    const QStringList fields = text.split(rosterFieldSeparator);
    if (fields.size() < minimumFieldCount)
        return false;
    m_number = fields.at(0).toInt();
    for (int i = 0; i < textCount; ++i)
        m_texts[i] = fields.at(firstTextField + i);
    for (int i = firstSlotField; i < fields.size(); ++i)
        setSlot(i - firstSlotField, fields.at(i).toInt());
    return true;
}

QString DutyRosterEntry::toText() const
{
    QStringList fields(QString::number(m_number));
    fields += m_texts;
    for (const int value : m_slotValues)
        fields.append(QString::number(value));
    return fields.join(rosterFieldSeparator);
}
