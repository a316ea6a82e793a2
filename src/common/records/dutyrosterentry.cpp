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
    m_sentFields = fields;
    m_number = fields.at(0).toInt();
    for (int i = 0; i < textCount; ++i)
        m_texts[i] = fields.at(firstTextField + i);
    for (int i = firstSlotField; i < fields.size(); ++i)
        setSlot(i - firstSlotField, fields.at(i).toInt());
    return true;
}

QString DutyRosterEntry::toText() const
{
    // A number keeps the text the server sent while that text still reads as it, slots the
    // text left out stay out while they hold 0, and fields after the last slot go back as
    // they came.
    const QStringList &sent = m_sentFields;
    const auto numberText = [&sent](int field, int value) {
        return field < sent.size() && sent.at(field).toInt() == value ? sent.at(field)
                                                                      : QString::number(value);
    };
    QStringList fields(numberText(0, m_number));
    fields += m_texts;
    int written = slotCount;
    if (!sent.isEmpty()) {
        written = qMin(slotCount, int(sent.size()) - firstSlotField);
        for (int slot = slotCount - 1; slot >= written; --slot) {
            if (m_slotValues.at(slot) != 0) {
                written = slot + 1;
                break;
            }
        }
    }
    for (int slot = 0; slot < written; ++slot)
        fields.append(numberText(firstSlotField + slot, m_slotValues.at(slot)));
    if (written == slotCount)
        fields += sent.mid(firstSlotField + slotCount);
    return fields.join(rosterFieldSeparator);
}
