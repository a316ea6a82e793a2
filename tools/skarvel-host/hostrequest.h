// Copyright (c) Vistrel developers
#pragma once
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

/// The host's reading of one request text of the dashboard: items "name_value", each followed
/// by "|". Unknown items are skipped; station items that are no number (group keys of the
/// dashboard's tree) name no station.
struct HostRequest
{
    QDate start;
    QDate end;
    QList<int> stations;
    QStringList alarmClasses;
    QString customParameter1;
    QString customParameter2;
    QString method;

    /// False, with a reason, when the text names no method or has a period that is no date.
    static bool parse(const QString &text, HostRequest *request, QString *errorMessage);
};
