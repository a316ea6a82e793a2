// Copyright (c) Vistrel developers
#include "treehost.h"

// Turns calls on the host into text lines in the log it was given: the slot name, a colon, then
// the arguments joined by commas. Tests can compare these lines with an expected list, so their
// form and order are part of what the slots promise.
void TreeHost::record(const QString &slot, const QStringList &arguments)
{
    m_log->append(slot + QLatin1Char(':') + arguments.join(QLatin1Char(',')));
}

void TreeHost::initProgressBar(const QString &text, int percent)
{
    // Progress calls leave no entry, so a test comparing the whole log need not list them.
    Q_UNUSED(text)
    Q_UNUSED(percent)
}

void TreeHost::updateProgressBar(int percent)
{
    Q_UNUSED(percent)
}

void TreeHost::TreeviewDone()
{
    // With no arguments the colon stays: the entry is "TreeviewDone:".
    record(QStringLiteral("TreeviewDone"), {});
}

void TreeHost::OpenPicture(const QString &picture)
{
    record(QStringLiteral("OpenPicture"), {picture});
}

void TreeHost::OpenExtraPicture(const QString &nameToPresent, const QString &nameToRequest)
{
    record(QStringLiteral("OpenExtraPicture"), {nameToPresent, nameToRequest});
}

void TreeHost::OpenTrendModule(const QString &trendItem)
{
    record(QStringLiteral("OpenTrendModule"), {trendItem});
}

void TreeHost::OpenRapportModule(const QString &ReportItem)
{
    record(QStringLiteral("OpenRapportModule"), {ReportItem});
}

void TreeHost::OpenAlarmList(int iLokRef)
{
    record(QStringLiteral("OpenAlarmList"), {QString::number(iLokRef)});
}

void TreeHost::OpenBlockWidget(const QString &stations)
{
    record(QStringLiteral("OpenBlockWidget"), {stations});
}

void TreeHost::OpenLumaData(int iLokRef)
{
    record(QStringLiteral("OpenLumaData"), {QString::number(iLokRef)});
}

void TreeHost::OpenBluePrint(int iLokRef)
{
    record(QStringLiteral("OpenBluePrint"), {QString::number(iLokRef)});
}

void TreeHost::pinPointStation(qint16 lokRef)
{
    record(QStringLiteral("pinPointStation"), {QString::number(lokRef)});
}

void TreeHost::updateStationInfo(const QString &s)
{
    record(QStringLiteral("updateStationInfo"), {s});
}

void TreeHost::ensureMapVisible(qreal leftLat, qreal topLon, qreal rightLat, qreal bottomLon)
{
    // QString::number keeps six significant digits of a real, so 52.1234567 is logged as 52.1235.
    record(QStringLiteral("ensureMapVisible"),
           {QString::number(leftLat), QString::number(topLon), QString::number(rightLat),
            QString::number(bottomLon)});
}
