// Copyright (c) Vistrel developers
#include "data/tagentry.h"

#include "core/prefetch.h"

#include <algorithm>
#include <functional>
#include <utility>

namespace {

// The text can be copied into the target's own buffer: nobody else holds that, it is long
// enough, and the text is not null (a null text stays null).
bool fitsInPlace(const QString &target, QStringView text)
{
    return !text.isNull() && target.isDetached() && target.capacity() >= text.size();
}

void writeInPlace(QString &target, QStringView text)
{
    target.resize(int(text.size()));
    std::copy(text.cbegin(), text.cend(), target.begin());
}

// The old text's memory is cold by the time the tag changes again: overwriting it costs one
// miss, where replacing it would also free it and allocate anew.
void overwrite(QString &target, QStringView text)
{
    if (fitsInPlace(target, text))
        writeInPlace(target, text);
    else
        target = text.toString();
}

// Numbers with their decimals and most status texts fit.
constexpr int valueRoom = 15;

void makeRoom(QString &value)
{
    if (value.isDetached() && value.capacity() >= valueRoom)
        return;
    QString room;
    room.reserve(valueRoom);
    room.append(value);
    value = room;
}

bool isWithin(QStringView text, const QString &value)
{
    const std::less<const QChar *> before;
    const QChar *start = value.constData();
    return !before(text.data(), start) && before(text.data(), start + value.capacity() + 1);
}

} // namespace

bool TagEntry::isWithinValues(QStringView text) const
{
    return isWithin(text, m_actualValue) || isWithin(text, m_rawValue) ||
           isWithin(text, m_historyValue);
}

void TagEntry::writeValues(QStringView actual, QStringView raw, QStringView history)
{
    // Texts that lie in this entry's own values would change while being read: copy first.
    if (isWithinValues(actual) || isWithinValues(raw) || isWithinValues(history)) {
        setValues(actual.toString(), raw.toString(), history.toString());
        return;
    }
    overwrite(m_actualValue, actual);
    overwrite(m_rawValue, raw);
    overwrite(m_historyValue, history);
}

void TagEntry::makeRoomForValues()
{
    makeRoom(m_actualValue);
    makeRoom(m_rawValue);
    makeRoom(m_historyValue);
}

void TagEntry::assignKeepingValues(const TagEntry &other)
{
    if (this == &other)
        return;
    QString actual = std::exchange(m_actualValue, QString());
    QString raw = std::exchange(m_rawValue, QString());
    QString history = std::exchange(m_historyValue, QString());
    *this = other;
    // Where the new text does not fit, or the old one is held elsewhere (by the other entry
    // too, when it is a copy of this one), the new text is taken as it is.
    const auto keep = [](QString &kept, QString &value) {
        if (!fitsInPlace(kept, value))
            return;
        writeInPlace(kept, value);
        value = std::move(kept);
    };
    keep(actual, m_actualValue);
    keep(raw, m_rawValue);
    keep(history, m_historyValue);
}

void TagEntry::prefetchValues()
{
    // The address of a text's header is the string's own pointer: taking it reads nothing
    // that may not be in the caches yet.
    prefetch(m_actualValue.data_ptr());
    prefetch(m_rawValue.data_ptr());
    prefetch(m_historyValue.data_ptr());
}

int TagEntry::dropReference()
{
    if (m_refCount > 0)
        --m_refCount;
    return m_refCount;
}
