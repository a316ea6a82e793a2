// Copyright (c) Vistrel developers
#include "stations/stationcsvfile.h"

#include "data/dbmemory.h"
#include "core/filesave.h"

#include <QDir>
#include <QFile>

namespace {

const QString csvLineEnd = QStringLiteral("\r\n");

bool holdsPassword(const StationRecord &record)
{
    return !record.password().isEmpty() || !record.stationPassword().isEmpty();
}

} // namespace

QString StationCsvFile::header()
{
    return QStringLiteral(
        "RECORDNR,RTUNAME, RTU ID, RTU CODE,PHONENUMBER,PLC TYPE,CONNECTION TYPE,BAUDRATE,"
        "DATABITS,STOPBITS,PARITY,HISTDATACOLLECT TIME 1,HISTDATACOLLECT TIME 2,"
        "HISTDATACOLLECT TIME 3,INTERVAL,OFFSET,MAX CONNECTION TIME,DEFAULT DC,IPADDRESS,"
        "USERNAME,PASSWORD,TEMPLATE,GROUP,REGION,LATITUDE,LONGITUDE,INITSTRING,BAG_ID,STREET,"
        "ZIPCODE,CITY,PHOTONAME,SCADA ID,OVERVIEW TOFNAME,IEC104T3,XMLEXPORT,"
        "COMMUNICATION_WARNING,COMMUNICATION_ALARM,CLOSING_0\r\n");
}

StationCsvFile::StationCsvFile(const konfex::DBMemory *store, const QString &fileName)
    : m_fileName(fileName)
    , m_store(store)
{}

bool StationCsvFile::write(QString *errorMessage)
{
    if (m_fileName.isEmpty() || !m_store)
        return false;
    QString text = header();
    m_holdsPasswords = false;
    for (const StationRecord &record : m_store->stations()) {
        text += record.toCsvLine();
        m_holdsPasswords = m_holdsPasswords || holdsPassword(record);
    }
    // The server's station list holds the connection passwords in the clear, and so must the
    // file that is sent back to it: no one else may read it, not even while it is written.
    QString problem;
    if (!filesave::write(m_fileName, text.toLatin1(),
                         m_holdsPasswords ? filesave::Access::OwnerOnly
                                          : filesave::Access::Shared,
                         &problem)) {
        if (errorMessage)
            *errorMessage = tr("Cannot write the station list: %1").arg(problem);
        return false;
    }
    return true;
}

bool StationCsvFile::read(QString *errorMessage)
{
    if (m_fileName.isEmpty())
        return false;
    QFile file(m_fileName);
    if (!file.open(QIODevice::ReadOnly)) {
        if (errorMessage)
            *errorMessage = tr("Cannot read the station list %1: %2")
                                .arg(QDir::toNativeSeparators(m_fileName), file.errorString());
        return false;
    }
    const QString text = QString::fromLatin1(file.readAll());
    m_lines.clear();
    m_commandText.clear();
    m_stations.clear();
    for (QString line : text.split(QLatin1Char('\n'))) {
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        readStationLine(line);
    }
    // The update text ends with the CR of the last line: the server expects it so.
    m_commandText.chop(1);
    return true;
}

void StationCsvFile::readStationLine(const QString &line)
{
    StationRecord record;
    if (!record.fromCsvLine(line) || record.recordNumber() <= 0)
        return;
    m_lines.append(line);
    m_commandText += line + csvLineEnd;
    m_stations.append(record);
}
