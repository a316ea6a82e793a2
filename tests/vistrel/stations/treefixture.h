// Copyright (c) Vistrel developers
#pragma once
#include <QByteArray>
#include <QModelIndex>
#include <QString>
#include <QStringList>
#include <QVector>

class QAbstractItemModel;
class QIcon;

/// Station tree replies (answer 315) for the tests, written by named fields.
namespace treefixture {

/// One station record of the reply.
struct Station
{
    QString name;
    QString groups;
    QString number;
    int reference = 0;
    QString latitude = QStringLiteral("0");
    QString longitude = QStringLiteral("0");
    QStringList pictures;
    QString alarmReference; ///< the field key of the alarm total ("L120030")
    int alarms = 0;
    QString label;
};

/// The reply text: trend names, stations, report names and the lines after them.
struct Reply
{
    QStringList trends;
    QVector<Station> stations;
    QStringList reports;
    QStringList lines;

    QByteArray text() const;
};

/// The name of the station tree icon, told apart by its pixels at 16 by 16; "none" for an empty
/// icon, "other" for one that is no tree icon.
QString iconName(const QIcon &icon);
/// Every entry of the tree model, indented by its depth: text, icon, and "!" when in alarm.
QStringList dump(const QAbstractItemModel &model, const QModelIndex &parent = {}, int depth = 0);

/// Three stations: Alpha (12, "003") and Bravo (written "007", "001", without pictures) in
/// North|Pumps, Charlie (20, "005") in North in alarm; a picture of the group Pumps.
Reply threeStations();

} // namespace treefixture
