// Copyright (c) Vistrel developers
#pragma once
#include "core/fieldcheck.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QString>
#include <QStringList>

/// One station as the configuration program's station lists know it: the station line of the
/// server's station list answer, of the station list CSV files and of the insert and update
/// requests, with its 39 columns. A column holding a comma or a double quote is quoted as RFC
/// 4180 does, so that the list files read back what they hold; the server reads quotes only in
/// a few columns, so `validate` keeps quotes and commas out of the others before a record is
/// sent.
class StationRecord
{
    Q_DECLARE_TR_FUNCTIONS(StationRecord)
public:
    /// The line, ending with ",0\r\n".
    QString toCsvLine() const;
    /// Reads one line without its line end, every field unquoted as RFC 4180 does. False, leaving
    /// the record as it was, when the first field is no decimal number (a header line, an empty
    /// line) or the line holds fewer than the 23 columns up to GROUP; columns after the last one
    /// the line holds keep their values.
    bool fromCsvLine(const QString &line);
    /// Appends one line per problem to `errors`; true when there was none. With `held`, the
    /// server's station in the record's place, a check runs only where a field it reads was
    /// typed over the server's value: a problem of a stored value nobody touched is the
    /// server's, not the user's to mend, and blocks nothing, while a typed value is checked
    /// whatever the stored one was.
    bool validate(QString &errors, const StationRecord *held = nullptr) const;
    /// What a column of the line may hold, named by its header: the fields the other station
    /// windows edit too by their shared rules, the other texts without separators.
    static const fieldcheck::Rule &columnRule(int column);
    /// The line of a removed station: the record number and 37 empty columns.
    QString emptyCsvLine() const;
    /// The text between a leading and a trailing double quote, else the text unchanged.
    static QString unquote(const QString &text);
    /// The RTU ID column: the column as it was read while the protocol and the parts it gives
    /// are unchanged; otherwise the plant number ("[n]" for "TBOX_IP" protocols), then "/" and
    /// the type, else the node number, else the protocol password, when one is set.
    QString rtuIdColumn() const;
    /// Reads an RTU ID column by the record's protocol, which must be set first.
    void setRtuIdColumn(const QString &column);
    /// The 38 column texts as a table of stations shows them: unquoted, the template name as
    /// set (the line adds its extension).
    QStringList columnTexts() const;
    /// Sets every column from its text, as a table of stations holds them: a record number
    /// that is no number is 0, the RTU ID is read by the protocol, missing texts are empty.
    void setColumnTexts(const QStringList &texts);

    /// Equal when every column (the RTU ID as written), the packed RTU ID parts, the tree lists
    /// and tree numbers are equal; the photo does not count.
    bool operator==(const StationRecord &other) const;
    bool operator!=(const StationRecord &other) const { return !(*this == other); }

    /// The station's key in the data store and in every request about the station.
    int recordNumber() const { return m_recordNumber; }
    void setRecordNumber(int number) { m_recordNumber = number; }
    const QString &name() const { return m_name; }
    void setName(const QString &name) { m_name = name; }
    /// The RTU ID column packs the plant number with one of type, node number and password.
    const QString &plantNumber() const { return m_plantNumber; }
    void setPlantNumber(const QString &number) { m_plantNumber = number; }
    /// Station type number, with "SMCOMLI"; 0 is none.
    int type() const { return m_type; }
    void setType(int type) { m_type = type; }
    /// 0 to 255; 0 is none.
    int nodeNumber() const { return m_nodeNumber; }
    /// Any value outside 0 to 255 is stored as 0.
    void setNodeNumber(int number);
    const QString &stationPassword() const { return m_stationPassword; }
    void setStationPassword(const QString &password) { m_stationPassword = password; }
    const QString &rtuCode() const { return m_rtuCode; }
    void setRtuCode(const QString &code) { m_rtuCode = code; }
    const QString &phoneNumber() const { return m_phoneNumber; }
    void setPhoneNumber(const QString &number) { m_phoneNumber = number; }
    /// "COMLI", "MODBUS", "SMCOMLI", "TBOX_IP", "LUMA" ...
    const QString &protocol() const { return m_protocol; }
    void setProtocol(const QString &protocol) { m_protocol = protocol; }
    /// "MODEM", "TCPIP" ...
    const QString &connectionType() const { return m_connectionType; }
    void setConnectionType(const QString &type) { m_connectionType = type; }
    const QString &baudrate() const { return m_baudrate; }
    void setBaudrate(const QString &baudrate) { m_baudrate = baudrate; }
    const QString &databits() const { return m_databits; }
    void setDatabits(const QString &databits) { m_databits = databits; }
    const QString &stopbits() const { return m_stopbits; }
    void setStopbits(const QString &stopbits) { m_stopbits = stopbits; }
    const QString &parity() const { return m_parity; }
    void setParity(const QString &parity) { m_parity = parity; }
    /// The times of the automatic data collection, hours and minutes.
    const QString &connectionTime1() const { return m_connectionTime1; }
    void setConnectionTime1(const QString &time) { m_connectionTime1 = time; }
    const QString &connectionTime2() const { return m_connectionTime2; }
    void setConnectionTime2(const QString &time) { m_connectionTime2 = time; }
    const QString &connectionTime3() const { return m_connectionTime3; }
    void setConnectionTime3(const QString &time) { m_connectionTime3 = time; }
    const QString &interval() const { return m_interval; }
    void setInterval(const QString &interval) { m_interval = interval; }
    const QString &offset() const { return m_offset; }
    void setOffset(const QString &offset) { m_offset = offset; }
    const QString &maxConnectionTime() const { return m_maxConnectionTime; }
    void setMaxConnectionTime(const QString &time) { m_maxConnectionTime = time; }
    const QString &defaultDc() const { return m_defaultDc; }
    void setDefaultDc(const QString &collector) { m_defaultDc = collector; }
    const QString &ipAddress() const { return m_ipAddress; }
    void setIpAddress(const QString &address) { m_ipAddress = address; }
    const QString &userName() const { return m_userName; }
    void setUserName(const QString &name) { m_userName = name; }
    /// The connection password, in the clear: the server's station list holds it so.
    const QString &password() const { return m_password; }
    void setPassword(const QString &password) { m_password = password; }
    /// Without an extension the line adds ".ATF" for "LUMA" stations, ".CSV" for the others.
    const QString &templateName() const { return m_templateName; }
    void setTemplateName(const QString &name) { m_templateName = name; }
    /// Nested group names joined with "|", root first; empty for none.
    const QString &group() const { return m_group; }
    void setGroup(const QString &group) { m_group = group; }
    /// The column keeps its old name REGION.
    const QString &alarmCode() const { return m_alarmCode; }
    void setAlarmCode(const QString &code) { m_alarmCode = code; }
    const QString &latitude() const { return m_latitude; }
    const QString &longitude() const { return m_longitude; }
    void setCoordinates(const QString &latitude, const QString &longitude)
    {
        m_latitude = latitude;
        m_longitude = longitude;
    }
    const QString &initString() const { return m_initString; }
    void setInitString(const QString &text) { m_initString = text; }
    /// The address register's object id.
    const QString &bagId() const { return m_bagId; }
    void setBagId(const QString &id) { m_bagId = id; }
    const QString &street() const { return m_street; }
    void setStreet(const QString &street) { m_street = street; }
    const QString &zipCode() const { return m_zipCode; }
    void setZipCode(const QString &code) { m_zipCode = code; }
    const QString &city() const { return m_city; }
    void setCity(const QString &city) { m_city = city; }
    const QString &photoName() const { return m_photoName; }
    void setPhotoName(const QString &name) { m_photoName = name; }
    const QByteArray &photo() const { return m_photo; }
    void setPhoto(const QByteArray &photo) { m_photo = photo; }
    /// Shown in the tree before the name.
    const QString &scadaId() const { return m_scadaId; }
    void setScadaId(const QString &id) { m_scadaId = id; }
    /// What the tree and the import dialogs show before the name: the SCADA id, else the plant
    /// number.
    const QString &shownNumber() const { return m_scadaId.isEmpty() ? m_plantNumber : m_scadaId; }
    const QString &overviewTofName() const { return m_overviewTofName; }
    void setOverviewTofName(const QString &name) { m_overviewTofName = name; }
    /// Seconds, or "LOGGER".
    const QString &iec104T3() const { return m_iec104T3; }
    void setIec104T3(const QString &t3) { m_iec104T3 = t3; }
    const QString &xmlExport() const { return m_xmlExport; }
    void setXmlExport(const QString &setting) { m_xmlExport = setting; }
    /// "hh:mm".
    const QString &communicationWarning() const { return m_communicationWarning; }
    void setCommunicationWarning(const QString &time) { m_communicationWarning = time; }
    const QString &communicationAlarm() const { return m_communicationAlarm; }
    void setCommunicationAlarm(const QString &setting) { m_communicationAlarm = setting; }

    // Only the station tree answer fills these; no column carries them.
    int treeNumber1() const { return m_treeNumber1; }
    void setTreeNumber1(int number) { m_treeNumber1 = number; }
    int treeNumber2() const { return m_treeNumber2; }
    void setTreeNumber2(int number) { m_treeNumber2 = number; }
    const QStringList &treeList1() const { return m_treeList1; }
    void appendList1(const QString &text) { m_treeList1.append(text); }
    const QStringList &treeList2() const { return m_treeList2; }
    void appendList2(const QString &text) { m_treeList2.append(text); }

private:
    friend struct StationRecordColumns;

    /// What an RTU ID column gives, read by a protocol.
    struct RtuIdParts
    {
        QString plantNumber;
        int type = 0;
        int nodeNumber = 0;
        QString stationPassword;
        bool operator==(const RtuIdParts &o) const
        {
            return plantNumber == o.plantNumber && type == o.type && nodeNumber == o.nodeNumber &&
                   stationPassword == o.stationPassword;
        }
        bool operator!=(const RtuIdParts &o) const { return !(*this == o); }
    };
    static RtuIdParts decodeRtuId(const QString &column, const QString &protocol);

    QString templateColumn() const;
    void keepRtuIdText(const QString &column);
    void readRtuId(const QString &column, QString *suffix);
    void readSuffix(const QString &suffix);
    bool phoneNumberValid() const;
    void validateColumnTexts(QString &errors, const StationRecord *held) const;
    void validateTravelling(QString &errors, const StationRecord *held) const;

    QString m_plantNumber;
    QString m_name;
    QString m_group;
    QString m_protocol;
    QString m_connectionType;
    QString m_phoneNumber;
    QString m_templateName;
    QString m_ipAddress;
    QString m_userName;
    QString m_password;
    QString m_bagId;
    QString m_scadaId;
    QString m_defaultDc;
    QString m_stationPassword;
    QString m_overviewTofName;
    QString m_baudrate;
    QString m_databits;
    QString m_stopbits;
    QString m_parity;
    QString m_connectionTime1;
    QString m_connectionTime2;
    QString m_connectionTime3;
    QString m_interval;
    QString m_offset;
    QString m_maxConnectionTime;
    QString m_rtuCode;
    QString m_alarmCode;
    QString m_initString;
    int m_type = 0;
    int m_treeNumber2 = 0;
    int m_treeNumber1 = 0;
    int m_recordNumber = 0;
    int m_nodeNumber = 0;
    QString m_longitude;
    QString m_latitude;
    QStringList m_treeList1;
    QStringList m_treeList2;
    QString m_iec104T3;
    QString m_xmlExport;
    QString m_communicationWarning;
    QString m_communicationAlarm;
    QString m_street;
    QString m_city;
    QString m_zipCode;
    QString m_photoName;
    QByteArray m_photo;
    /// The RTU ID column as last read and the protocol it was read by.
    QString m_rtuIdText;
    QString m_rtuIdProtocol;
    bool m_rtuIdRead = false;
};
