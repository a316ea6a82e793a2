// Copyright (c) Vistrel developers
#pragma once
#include <QMap>
#include <QString>
#include <QVector>

/// One alarm a station can raise, as the priorities answer lists it.
struct AlarmPoint
{
    QString reference;
    QString number;
    QString text;
    QString code; ///< the priority code (A, B, C, D, H)
    QString description;
    QString item;
    QString subItem;
};

/// What the priorities answer (195) says besides the alarms.
struct AlarmPrioAnswer
{
    bool hasSendStatus = false;
    int sendStatus = 0;
    /// Whether the send button follows the station's connection.
    bool sendFollowsConnection = false;
    QVector<AlarmPoint> points;
};

/// The priority of an alarm in a stored list (336), found by item and sub-item.
struct StoredPriority
{
    QString item;
    QString subItem;
    QString code;
};

/// Reads the texts of the alarm priority messages: the priority names (313), the priorities of a
/// station (195) and a stored list (336). Fields are ";" and "|" separated, numbers decimal.
namespace alarmpriotext {

/// The five codes with their default (translated) names, in code order.
QMap<QString, QString> defaultNames();
/// Renames the codes the text names ("code|name;..."); unknown codes and empty names change
/// nothing, a record without "|" serves whole as code and name.
void applyNames(const QString &text, QMap<QString, QString> *names);
AlarmPrioAnswer readAnswer(const QString &text);
QVector<StoredPriority> readStoredList(const QString &text);
/// The code of a stored level: "1" D, "2" C, "3" B, "4" A, anything else H.
QString codeOfLevel(const QString &level);

} // namespace alarmpriotext
