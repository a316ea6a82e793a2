// Copyright (c) Vistrel developers
#pragma once
#include <QByteArray>
#include <QDate>
#include <QMap>
#include <QString>
#include <QStringList>

/// The demo server's duty roster: users with roster colours, three duty groups (by person, by
/// group, always active) with members, the month texts of this and next month, ten named alarm
/// codes with calendars and an alarm program. Saves from the display are kept while it runs.
class DemoRoster
{
public:
    explicit DemoRoster(const QDate &today);

    /// 214 and 344: the users with their roster colours.
    QByteArray users() const;
    /// The six tables of answer 127, in the answer's order.
    QList<QByteArray> tables() const;
    /// 206: the period's roster entries.
    QByteArray entries() const;

    /// 162: one or more group records; a record of a free slot frees it.
    void saveGroups(const QString &text);
    /// 203: one month text in the upload form; false when it does not read.
    bool saveMonthText(const QByteArray &upload);
    /// 188: one alarm code record of 40 fields; false when it does not read.
    bool saveAlarmCode(const QString &text);
    /// 284: the whole program; rows the display may not see keep their marker.
    void saveProgram(const QString &text);

private:
    void addMonth(const QDate &month);

    QMap<int, QString> m_groups;       ///< by slot: the 28-field record
    QMap<QString, QByteArray> m_months; ///< "yyyyMM" + slot: one byte per half hour
    QMap<int, QString> m_codes;        ///< by code: the 40-field record
    QStringList m_program;             ///< marker|code|condition|TRUE|FALSE
};
