// Copyright (c) Vistrel developers
#pragma once
#include "roster/dutygroupmember.h"
#include "roster/notifytimesrecord.h"

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QString>
#include <QVector>

/// A duty group of the duty roster: a team that receives alarms, with its name and colour, the
/// alarm codes, regions and urgencies it answers for, its members in call order and its weekly
/// notify times. The server keeps it and routes alarms by its text: sections separated by "$",
/// lists by "#" and fields by "|", groups in a list by ";".
struct DutyGroupRecord
{
    /// Bits of `urgencies`.
    enum Urgency { UrgencyD = 1, UrgencyC = 2, UrgencyB = 4, UrgencyA = 8 };

    int id = 0;
    bool standBy = false;
    qint16 urgencies = 0;
    QString name;
    /// Red, green and blue, 0 to 255, joined by ",".
    QString colorText;
    /// By entry number, ascending.
    QMap<int, DutyGroupMember> members;
    NotifyTimesRecord notifyTimes;
    /// Region (station group) numbers; only numbers above 0 are written and read.
    QVector<int> regions;
    /// 8-bit texts, Latin-1.
    QList<QByteArray> alarmCodes;

    /// The group text. The separators in the name become "_"; an alarm code or a colour text
    /// holding one gives an empty text, with the field named in `errorMessage`.
    QString toText(QString *errorMessage = nullptr) const;
    /// Fills a default-constructed record from a group text (lists are appended to, members set
    /// by entry number). Answers 1, or -1, changing nothing, for an empty text or a first section
    /// of fewer than 4 fields.
    int fromText(const QString &text);

    /// Whether a text holds one of the separators of the group text or of the list it travels
    /// in: "$", "#", "|" or ";".
    static bool holdsSeparator(const QString &text);

    bool operator==(const DutyGroupRecord &other) const;
    bool operator!=(const DutyGroupRecord &other) const { return !(*this == other); }
};
