// Copyright (c) Vistrel developers
#include "mainwindowdouble.h"

#include <QVariant>

// Turns calls on the main window into texts in the caller's log, which must stay valid as long as
// calls come in. Most overrides hand a command name and their arguments to record(), which builds
// the text. The progress and message overrides go through the slots instead, so an interface call
// and a connected signal leave the same entry. Construction sets compression level 0, so the
// property exists before a test chooses another.
MainWindowDouble::MainWindowDouble(CallLog *log, QWidget *parent)
    : QWidget(parent)
    , m_log(log)
{
    setCompression(0);
}

void MainWindowDouble::setCompression(qint16 level)
{
    // fromValue() keeps the variant's type qint16, where a plain integer would be stored as int.
    setProperty("Compressie", QVariant::fromValue(level));
}

void MainWindowDouble::record(const char *command, const QStringList &arguments)
{
    // The colon is written even without arguments, so openAlarmList() leaves "OpenAlarmList:".
    // Commas inside an argument are not escaped.
    m_log->append(QLatin1String(command) + QLatin1Char(':') + arguments.join(QLatin1Char(',')));
}

void MainWindowDouble::initProgressBar(const QString &text, int percent)
{
    m_log->append(QStringLiteral("init:%1:%2").arg(text).arg(percent));
}

void MainWindowDouble::updateProgressBar(int percent)
{
    m_log->append(QStringLiteral("update:%1").arg(percent));
}

void MainWindowDouble::Messagebox(const QString &melding, int iSoort)
{
    // The number is filled in first, so a "%2" inside the message text is not taken for a place
    // marker.
    m_log->append(QStringLiteral("box:%1:%2").arg(iSoort).arg(melding));
}

void MainWindowDouble::showMessage(const QString &text, int kind)
{
    Messagebox(text, kind);
}

void MainWindowDouble::startProgress(const QString &text, int percent)
{
    initProgressBar(text, percent);
}

void MainWindowDouble::updateProgress(int percent)
{
    updateProgressBar(percent);
}

void MainWindowDouble::openForStation(StationModule module, int station)
{
    // Indexed by the enumerator's value with no range check, so the names must stay in the order
    // of StationModule: value 1 with station 12 gives "OpenEventList:12".
    static const char *const commands[] = {
        "OpenAlarmList",    "OpenEventList", "OpenChannelList", "OpenAlarmPriorities",
        "OpenSuspendAlarm", "OpenBluePrint", "OpenLumaData"};
    record(commands[int(module)], {QString::number(station)});
}

void MainWindowDouble::openAlarmList()
{
    record("OpenAlarmList");
}

void MainWindowDouble::openTrend(const QString &trendItem)
{
    record("OpenTrendModule", {trendItem});
}

void MainWindowDouble::openReport(const QString &reportItem)
{
    record("OpenRapportModule", {reportItem});
}

void MainWindowDouble::openBlock(const QString &stations)
{
    record("OpenBlockWidget", {stations});
}

void MainWindowDouble::openPicture(const QString &picture)
{
    record("OpenPicture", {picture});
}

void MainWindowDouble::openExtraPicture(const QString &nameToPresent, const QString &nameToRequest)
{
    record("OpenExtraPicture", {nameToPresent, nameToRequest});
}

void MainWindowDouble::openSubPicture(const QString &picture, QWidget *parent)
{
    // A null parent and one without an object name look alike: both leave an empty last argument,
    // as in "OpenSubPicture:plan,".
    record("OpenSubPicture", {picture, parent ? parent->objectName() : QString()});
}

void MainWindowDouble::closePictures(PictureKind kind, const QString &picture)
{
    // Every kind other than Tof is logged as closeSvgWidget.
    record(kind == PictureKind::Tof ? "closeTofWidget" : "closeSvgWidget", {picture});
}

void MainWindowDouble::runCommand(const QString &keyword, const QString &param)
{
    record("processMenuItem", {keyword, param});
}

void MainWindowDouble::stepStation(int station, bool forward)
{
    record(forward ? "findNextStation" : "findPrevStation", {QString::number(station)});
}

void MainWindowDouble::openPortal(const QString &bagId, const QString &name)
{
    record("OpenLumaData", {bagId, name});
}

void MainWindowDouble::sendSetpoint(const QString &tagRef, const QString &value,
                                    const QString &ackText, const QString &min, const QString &max,
                                    int privilege, int station)
{
    // Empty texts keep their place between the commas: tag "t", value "5", privilege 3 and station
    // 12 give "sendSetpoint:t,5,,,,3,12".
    record("sendSetpoint", {tagRef, value, ackText, min, max, QString::number(privilege),
                            QString::number(station)});
}

void MainWindowDouble::sendSetpoints(const QStringList &items, int privilege, int station)
{
    // Shares its command name with the single setpoint; items "a" and "b", privilege 3 and station
    // 12 give "sendSetpoint:a;b,3,12".
    record("sendSetpoint",
           {items.join(QLatin1Char(';')), QString::number(privilege), QString::number(station)});
}

void MainWindowDouble::askSetpoint(const QString &sendTo, const QString &formulaToAppend)
{
    record("askvalSetpoint", {sendTo, formulaToAppend});
}

void MainWindowDouble::resetConnection(quint16 user, qint16 station)
{
    record("commandResetConnection", {QString::number(user), QString::number(station)});
}

void MainWindowDouble::treeBuilt()
{
    record("TreeviewDone");
}

void MainWindowDouble::showStationInfo(const QString &station)
{
    record("updateStationInfo", {station});
}

void MainWindowDouble::pinPointStation(qint16 station)
{
    record("pinPointStation", {QString::number(station)});
}

void MainWindowDouble::ensureMapVisible(qreal leftLat, qreal topLon, qreal rightLat,
                                        qreal bottomLon)
{
    // QString::number() keeps six significant digits by default, so 52.370216 is logged as
    // "52.3702"; expected texts must be rounded alike.
    record("ensureMapVisible", {QString::number(leftLat), QString::number(topLon),
                                QString::number(rightLat), QString::number(bottomLon)});
}

void MainWindowDouble::addTrendConfiguration(const QString &name)
{
    record("addTrendConfiguration", {name});
}
