// Copyright (c) Vistrel developers
#pragma once
#include <QtGlobal>

/// One member of a duty group: who is called, in which place of the call order, how often and
/// by which notification channels.
struct DutyGroupMember
{
    /// Notification channel bits of `channels`, and of an appointment's notify flags.
    enum Channel { Sms = 0x01, TravelText = 0x02, Email = 0x04, WvkMobile = 0x08, Voice = 0x10 };
    static constexpr int fieldCount = 8;

    int entryId = 0; ///< key in the group's members; new entries get negative numbers
    int userId = 0;
    int groupId = 0;
    int spare = 0;    ///< carried through the text unchanged
    int position = 0; ///< place in the call order, from 0
    int interval = 0; ///< between calls of this member
    int attempts = 1;
    qint16 channels = 0;

    bool operator==(const DutyGroupMember &other) const
    {
        return entryId == other.entryId && userId == other.userId && groupId == other.groupId &&
               spare == other.spare && position == other.position && interval == other.interval &&
               attempts == other.attempts && channels == other.channels;
    }
    bool operator!=(const DutyGroupMember &other) const { return !(*this == other); }
};
