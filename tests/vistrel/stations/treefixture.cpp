// Copyright (c) Vistrel developers
#include "treefixture.h"

#include "stations/stationtreemodel.h"

#include <QIcon>
#include <QImage>

namespace treefixture {

// Turns a tree model into lines of text for comparison and builds the server answer that describes
// such a tree. dump walks the rows and calls iconName, which recognises an icon by its pixels at
// 16 by 16, as a QIcon does not tell which resource it came from. threeStations fills a Reply, and
// Reply::text writes it out as one ";"-separated text.
QString iconName(const QIcon &icon)
{
    static const QStringList names = {QStringLiteral("groep"),
                                      QStringLiteral("groep_storing"),
                                      QStringLiteral("station_normal"),
                                      QStringLiteral("station_storing"),
                                      QStringLiteral("station_config_error"),
                                      QStringLiteral("station_error_config_error"),
                                      QStringLiteral("overzicht")};
    const QImage image = icon.pixmap(16, 16).toImage();
    for (const QString &name : names) {
        if (QIcon(QLatin1String(":/") + name).pixmap(16, 16).toImage() == image)
            return name;
    }
    return image.isNull() ? QStringLiteral("none") : QStringLiteral("other");
}

// Calls itself for each row, so children follow directly below their parent, two spaces further
// in. A row at depth 2 with an alarm gives four spaces, its text, its icon's name and " !". Only
// column 0 is read.
QStringList dump(const QAbstractItemModel &model, const QModelIndex &parent, int depth)
{
    QStringList lines;
    for (int row = 0; row < model.rowCount(parent); ++row) {
        const QModelIndex index = model.index(row, 0, parent);
        const bool inAlarm = index.data(StationTreeModel::AlarmRole).toBool();
        lines.append(QString(depth * 2, QLatin1Char(' ')) + index.data().toString() +
                     QLatin1Char(' ') + iconName(index.data(Qt::DecorationRole).value<QIcon>()) +
                     (inAlarm ? QStringLiteral(" !") : QString()));
        lines += dump(model, index, depth + 1);
    }
    return lines;
}

// The fields are told apart by position alone, so their order is fixed and none may hold a ";".
// Trends, stations, pictures and reports each follow their own count; the lines come last without
// one. An empty Reply gives "0;0;0".
QByteArray Reply::text() const
{
    QStringList tokens{QString::number(trends.size())};
    tokens += trends;
    tokens.append(QString::number(stations.size()));
    for (const Station &station : stations) {
        tokens << station.name << station.groups << station.number
               << QString::number(station.reference) << station.label << station.latitude
               << station.longitude << QString::number(station.pictures.size());
        tokens += station.pictures;
        tokens << QStringLiteral("0") << QStringLiteral("0") << station.alarmReference
               << QString::number(station.alarms) << QStringLiteral("L") + station.number
               << QStringLiteral("0") << QStringLiteral("0");
    }
    tokens.append(QString::number(reports.size()));
    tokens += reports;
    tokens += lines;
    return tokens.join(QLatin1Char(';')).toLatin1();
}

Reply threeStations()
{
    Station alpha;
    alpha.name = QStringLiteral("Alpha");
    alpha.groups = QStringLiteral("North|Pumps");
    alpha.number = QStringLiteral("12");
    alpha.reference = 3;
    alpha.latitude = QStringLiteral("52.1");
    alpha.longitude = QStringLiteral("5.2");
    alpha.pictures = QStringList{QStringLiteral("alpha.svg|Overview")};
    alpha.alarmReference = QStringLiteral("L120030");
    alpha.label = QStringLiteral("ALP");

    Station bravo;
    bravo.name = QStringLiteral("Bravo");
    bravo.groups = QStringLiteral("North|Pumps");
    // Same groups as Alpha, so the two share a branch, while Charlie sits directly in North. The
    // number is text and keeps its leading zeros.
    bravo.number = QStringLiteral("007");
    bravo.reference = 1;
    bravo.alarmReference = QStringLiteral("L70030");

    Station charlie;
    charlie.name = QStringLiteral("Charlie");
    charlie.groups = QStringLiteral("North");
    charlie.number = QStringLiteral("20");
    charlie.reference = 5;
    charlie.pictures = QStringList{QStringLiteral("c.tof|Main")};
    charlie.alarmReference = QStringLiteral("L200030");
    charlie.alarms = 2;

    Reply reply;
    reply.stations = {alpha, bravo, charlie};
    reply.lines = QStringList{QStringLiteral("S001_North|S002_Pumps|Over.svg")};
    return reply;
}

} // namespace treefixture
