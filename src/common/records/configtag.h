// Copyright (c) Vistrel developers
#pragma once
#include <QString>

#include <string>
#include <tuple>

/// The configuration of one tag (datapoint) of a station: identity, raw and engineering ranges,
/// alarm, event, report, trend and setpoint settings, and the run-time alarm and setpoint state
/// the server reports with it. A plain value record: it stores what it is given, cutting only
/// the description (50 characters) and the three received values (20 characters). Most texts are
/// 8-bit (Latin-1) as the server keeps them.
class ConfigTag
{
public:
    // Bits of changeMask(), raised by the setters of the run-time fields when asked to mark.
    static constexpr quint16 rawRtuValueChanged = 0x01;
    static constexpr quint16 hmiValueChanged = 0x02;
    static constexpr quint16 hgrValueChanged = 0x04;
    static constexpr quint16 alarmAcknowledgedChanged = 0x08;
    static constexpr quint16 alarmSuspendedUntilChanged = 0x10;
    static constexpr quint16 alarmPriorityChanged = 0x20;
    static constexpr quint16 setpointValueChanged = 0x40;

    static constexpr int descriptionLength = 50;
    static constexpr int valueLength = 20;

    // Identity

    /// Stored sign-extended: the mask of all bits set reads back as -1.
    qint16 updateMask1() const { return m_updateMask1; }
    void setUpdateMask1(qint16 value) { m_updateMask1 = value; }
    qint16 updateMask2() const { return m_updateMask2; }
    void setUpdateMask2(qint16 value) { m_updateMask2 = value; }
    /// The tag's number, its key in the station's tag map.
    int recordNr() const { return m_recordNr; }
    void setRecordNr(int value) { m_recordNr = value; }
    /// The ...Changed bits of the run-time fields set with marking; never cleared here.
    quint16 changeMask() const { return m_changeMask; }
    const std::string &alarmKind() const { return m_alarmKind; }
    void setAlarmKind(const std::string &value) { m_alarmKind = value; }
    const std::string &setpointKind() const { return m_setpointKind; }
    void setSetpointKind(const std::string &value) { m_setpointKind = value; }
    const std::string &rtuName() const { return m_rtuName; }
    void setRtuName(const std::string &value) { m_rtuName = value; }
    const std::string &item() const { return m_item; }
    void setItem(const std::string &value) { m_item = value; }
    const std::string &subItem() const { return m_subItem; }
    void setSubItem(const std::string &value) { m_subItem = value; }

    // Alarm settings

    const std::string &alarmPriority() const { return m_alarmPriority; }
    void setAlarmPriority(const std::string &value, bool markChange);
    const std::string &alarmPolarity() const { return m_alarmPolarity; }
    void setAlarmPolarity(const std::string &value) { m_alarmPolarity = value; }
    const std::string &localAlarm() const { return m_localAlarm; }
    void setLocalAlarm(const std::string &value) { m_localAlarm = value; }
    const std::string &centralAlarm() const { return m_centralAlarm; }
    void setCentralAlarm(const std::string &value) { m_centralAlarm = value; }
    const std::string &alarmPrintRtuA() const { return m_alarmPrintRtuA; }
    void setAlarmPrintRtuA(const std::string &value) { m_alarmPrintRtuA = value; }
    const std::string &alarmPrintRtuB() const { return m_alarmPrintRtuB; }
    void setAlarmPrintRtuB(const std::string &value) { m_alarmPrintRtuB = value; }
    const std::string &alarmPrintRtuC() const { return m_alarmPrintRtuC; }
    void setAlarmPrintRtuC(const std::string &value) { m_alarmPrintRtuC = value; }
    const std::string &rtuLabel() const { return m_rtuLabel; }
    void setRtuLabel(const std::string &value) { m_rtuLabel = value; }
    const std::string &setpoint() const { return m_setpoint; }
    void setSetpoint(const std::string &value) { m_setpoint = value; }

    // Description, addresses and scaling

    const QString &description() const { return m_description; }
    /// Keeps the first 50 characters.
    void setDescription(QString value);
    const std::string &rtuAddress() const { return m_rtuAddress; }
    void setRtuAddress(const std::string &value) { m_rtuAddress = value; }
    const std::string &datadrumAddress() const { return m_datadrumAddress; }
    void setDatadrumAddress(const std::string &value) { m_datadrumAddress = value; }
    double rtuMin() const { return m_rtuMin; }
    void setRtuMin(double value) { m_rtuMin = value; }
    double rtuMax() const { return m_rtuMax; }
    void setRtuMax(double value) { m_rtuMax = value; }
    double hmiMin() const { return m_hmiMin; }
    void setHmiMin(double value) { m_hmiMin = value; }
    double hmiMax() const { return m_hmiMax; }
    void setHmiMax(double value) { m_hmiMax = value; }
    int decimals() const { return m_decimals; }
    void setDecimals(int value) { m_decimals = value; }

    // Received values

    const std::string &rawRtuValue() const { return m_rawRtuValue; }
    /// The three value setters keep the first 20 characters.
    void setRawRtuValue(const std::string &value, bool markChange);
    const std::string &hmiValue() const { return m_hmiValue; }
    void setHmiValue(const std::string &value, bool markChange);
    const std::string &hgrValue() const { return m_hgrValue; }
    void setHgrValue(const std::string &value, bool markChange);

    // Reports

    const std::string &unit() const { return m_unit; }
    void setUnit(const std::string &value) { m_unit = value; }
    const std::string &hoursDaySegment() const { return m_hoursDaySegment; }
    void setHoursDaySegment(const std::string &value) { m_hoursDaySegment = value; }
    const std::string &reportDaySegment() const { return m_reportDaySegment; }
    void setReportDaySegment(const std::string &value) { m_reportDaySegment = value; }
    const std::string &dayReport() const { return m_dayReport; }
    void setDayReport(const std::string &value) { m_dayReport = value; }
    const std::string &weekReport() const { return m_weekReport; }
    void setWeekReport(const std::string &value) { m_weekReport = value; }
    const std::string &monthReport() const { return m_monthReport; }
    void setMonthReport(const std::string &value) { m_monthReport = value; }
    const std::string &yearReport() const { return m_yearReport; }
    void setYearReport(const std::string &value) { m_yearReport = value; }
    const std::string &sumDivide() const { return m_sumDivide; }
    void setSumDivide(const std::string &value) { m_sumDivide = value; }
    const std::string &reportNr() const { return m_reportNr; }
    void setReportNr(const std::string &value) { m_reportNr = value; }
    const std::string &alarmCode() const { return m_alarmCode; }
    void setAlarmCode(const std::string &value) { m_alarmCode = value; }
    const std::string &visibleInReport() const { return m_visibleInReport; }
    void setVisibleInReport(const std::string &value) { m_visibleInReport = value; }

    // Events, references and validation

    const std::string &localEvent() const { return m_localEvent; }
    void setLocalEvent(const std::string &value) { m_localEvent = value; }
    const std::string &centralEvent() const { return m_centralEvent; }
    void setCentralEvent(const std::string &value) { m_centralEvent = value; }
    const std::string &tgW5() const { return m_tgW5; }
    void setTgW5(const std::string &value) { m_tgW5 = value; }
    const std::string &tgW6() const { return m_tgW6; }
    void setTgW6(const std::string &value) { m_tgW6 = value; }
    const std::string &tgW7() const { return m_tgW7; }
    void setTgW7(const std::string &value) { m_tgW7 = value; }
    const std::string &referenceAddress() const { return m_referenceAddress; }
    void setReferenceAddress(const std::string &value) { m_referenceAddress = value; }
    const std::string &borderMin() const { return m_borderMin; }
    void setBorderMin(const std::string &value) { m_borderMin = value; }
    const std::string &borderMax() const { return m_borderMax; }
    void setBorderMax(const std::string &value) { m_borderMax = value; }
    const std::string &fluctMax() const { return m_fluctMax; }
    void setFluctMax(const std::string &value) { m_fluctMax = value; }
    const std::string &refRtu() const { return m_refRtu; }
    void setRefRtu(const std::string &value) { m_refRtu = value; }
    const std::string &refItem() const { return m_refItem; }
    void setRefItem(const std::string &value) { m_refItem = value; }
    const std::string &refSubItem() const { return m_refSubItem; }
    void setRefSubItem(const std::string &value) { m_refSubItem = value; }
    const std::string &refFluct() const { return m_refFluct; }
    void setRefFluct(const std::string &value) { m_refFluct = value; }
    const std::string &alarmType() const { return m_alarmType; }
    void setAlarmType(const std::string &value) { m_alarmType = value; }
    const std::string &dataType() const { return m_dataType; }
    void setDataType(const std::string &value) { m_dataType = value; }
    const std::string &decisionHkv() const { return m_decisionHkv; }
    void setDecisionHkv(const std::string &value) { m_decisionHkv = value; }
    const std::string &digital0() const { return m_digital0; }
    void setDigital0(const std::string &value) { m_digital0 = value; }
    const std::string &digital1() const { return m_digital1; }
    void setDigital1(const std::string &value) { m_digital1 = value; }
    const std::string &wvkAddress() const { return m_wvkAddress; }
    void setWvkAddress(const std::string &value) { m_wvkAddress = value; }
    const std::string &wvkMin() const { return m_wvkMin; }
    void setWvkMin(const std::string &value) { m_wvkMin = value; }
    const std::string &wvkMax() const { return m_wvkMax; }
    void setWvkMax(const std::string &value) { m_wvkMax = value; }

    // Data types and free texts

    const std::string &dataType2() const { return m_dataType2; }
    void setDataType2(const std::string &value) { m_dataType2 = value; }
    const std::string &dataDescription() const { return m_dataDescription; }
    void setDataDescription(const std::string &value) { m_dataDescription = value; }
    const QString &extra1() const { return m_extra1; }
    void setExtra1(const QString &value) { m_extra1 = value; }
    const QString &extra2() const { return m_extra2; }
    void setExtra2(const QString &value) { m_extra2 = value; }

    // Run-time alarm state

    const std::string &alarmUser() const { return m_alarmUser; }
    void setAlarmUser(const std::string &value) { m_alarmUser = value; }
    int alarmMemory() const { return m_alarmMemory; }
    void setAlarmMemory(int value) { m_alarmMemory = value; }
    int alarmAcknowledged() const { return m_alarmAcknowledged; }
    void setAlarmAcknowledged(int value, bool markChange);
    const std::string &alarmTimestampUpFlank() const { return m_alarmTimestampUpFlank; }
    void setAlarmTimestampUpFlank(const std::string &value) { m_alarmTimestampUpFlank = value; }
    const std::string &alarmTimestampDownFlank() const { return m_alarmTimestampDownFlank; }
    void setAlarmTimestampDownFlank(const std::string &value) { m_alarmTimestampDownFlank = value; }
    const std::string &alarmTimestampAcknowledge() const { return m_alarmTimestampAcknowledge; }
    void setAlarmTimestampAcknowledge(const std::string &value)
    {
        m_alarmTimestampAcknowledge = value;
    }
    const std::string &alarmSuspendedUntil() const { return m_alarmSuspendedUntil; }
    void setAlarmSuspendedUntil(const std::string &value, bool markChange);

    // Run-time setpoint state

    const std::string &setpointValue() const { return m_setpointValue; }
    void setSetpointValue(const std::string &value, bool markChange);
    const std::string &setpointTimestampRequest() const { return m_setpointTimestampRequest; }
    void setSetpointTimestampRequest(const std::string &value)
    {
        m_setpointTimestampRequest = value;
    }
    const std::string &setpointTimestampSent() const { return m_setpointTimestampSent; }
    void setSetpointTimestampSent(const std::string &value) { m_setpointTimestampSent = value; }
    int setpointStatus() const { return m_setpointStatus; }
    void setSetpointStatus(int value) { m_setpointStatus = value; }

    // What the tag takes part in; the tag index and the station XML decide by these.

    /// An alarm kind, or a local or central alarm flag whose leading number is above 0.
    bool isAlarmTag() const;
    /// A setpoint kind, or a setpoint flag whose leading number is above 0.
    bool isSetpointTag() const;
    bool hasTrend() const { return !m_datadrumAddress.empty(); }
    bool isInReport() const { return !m_reportNr.empty(); }
    /// The picture number tags ("PICTURE" with "NR" in the sub-item) keep their meta tag in
    /// extra1 instead of dataDescription.
    bool isPictureNumberTag() const;
    /// The meta tag the station XML carries: extra1 or dataDescription, see isPictureNumberTag().
    QString metaTag() const;

    // The tag CSV line: 60 columns and a closing column "0". Lines of 42 and 57 fields, which
    // end after REFERENCE ADDRESS and WVK MAX, are read too.

    static constexpr int csvColumnCount = 60;

    /// The tag's line, ending in a line feed. RECORDNR holds the tag's own number (the record
    /// number modulo 10000 when that is above 0), the ranges carry `decimals` clamped to 0..6
    /// decimals. An empty text when a field holds a line break, with the reason in
    /// `errorMessage`.
    static std::string toCsvLine(const ConfigTag &tag, QString *errorMessage = nullptr);
    /// Reads a line of 42 to 61 fields into `tag`: 1 when read, 0 for another field count or a
    /// record number below 1, -1 for more than 63 fields; a refused line leaves the tag as it
    /// was. Columns the line does not reach keep their values, so callers read into a new tag.
    static int fromCsvLine(ConfigTag &tag, const QString &line);
    /// 0 when the two tags agree in every value the CSV line carries, -1 otherwise. The ranges
    /// count as equal when they look the same with `decimals` decimals.
    static int compare(const ConfigTag &first, const ConfigTag &second);

    /// "recordNr|description", then "|" and the end of the alarm suspension as "yyyyMMddHH"
    /// when `alarmSuspendedUntil` reads as a date and time ("yyyyMMddHH", "yyyyMMddHHmmss" or
    /// "yyyy-MM-dd HH:mm:ss"). A null text when the description holds "|", with the reason in
    /// `errorMessage`.
    static QString alarmSuspensionText(const ConfigTag &tag, QString *errorMessage = nullptr);

    bool operator==(const ConfigTag &other) const;
    bool operator!=(const ConfigTag &other) const { return !(*this == other); }

private:
    auto fields() const
    {
        return std::tie(
            m_updateMask1, m_updateMask2, m_recordNr, m_changeMask, m_alarmKind, m_setpointKind,
            m_rtuName, m_item, m_subItem, m_alarmPriority, m_alarmPolarity, m_localAlarm,
            m_centralAlarm, m_alarmPrintRtuA, m_alarmPrintRtuB, m_alarmPrintRtuC, m_rtuLabel,
            m_setpoint, m_description, m_rtuAddress, m_datadrumAddress, m_rtuMin, m_rtuMax,
            m_hmiMin, m_hmiMax, m_decimals, m_rawRtuValue, m_hmiValue, m_hgrValue, m_unit,
            m_hoursDaySegment, m_reportDaySegment, m_dayReport, m_weekReport, m_monthReport,
            m_yearReport, m_sumDivide, m_reportNr, m_alarmCode, m_visibleInReport, m_localEvent,
            m_centralEvent, m_tgW5, m_tgW6, m_tgW7, m_referenceAddress, m_borderMin, m_borderMax,
            m_fluctMax, m_refRtu, m_refItem, m_refSubItem, m_refFluct, m_alarmType, m_dataType,
            m_decisionHkv, m_digital0, m_digital1, m_wvkAddress, m_wvkMin, m_wvkMax, m_dataType2,
            m_dataDescription, m_extra1, m_extra2, m_alarmUser, m_alarmMemory, m_alarmAcknowledged,
            m_alarmTimestampUpFlank, m_alarmTimestampDownFlank, m_alarmTimestampAcknowledge,
            m_alarmSuspendedUntil, m_setpointValue, m_setpointTimestampRequest,
            m_setpointTimestampSent, m_setpointStatus);
    }

    qint16 m_updateMask1 = -1;
    qint16 m_updateMask2 = -1;
    int m_recordNr = 0;
    quint16 m_changeMask = 0;
    std::string m_alarmKind;
    std::string m_setpointKind;
    std::string m_rtuName;
    std::string m_item;
    std::string m_subItem;
    std::string m_alarmPriority;
    std::string m_alarmPolarity;
    std::string m_localAlarm;
    std::string m_centralAlarm;
    std::string m_alarmPrintRtuA;
    std::string m_alarmPrintRtuB;
    std::string m_alarmPrintRtuC;
    std::string m_rtuLabel;
    std::string m_setpoint;
    QString m_description;
    std::string m_rtuAddress;
    std::string m_datadrumAddress;
    double m_rtuMin = 0;
    double m_rtuMax = 0;
    double m_hmiMin = 0;
    double m_hmiMax = 0;
    int m_decimals = 0;
    std::string m_rawRtuValue;
    std::string m_hmiValue;
    std::string m_hgrValue;
    std::string m_unit;
    std::string m_hoursDaySegment;
    std::string m_reportDaySegment;
    std::string m_dayReport;
    std::string m_weekReport;
    std::string m_monthReport;
    std::string m_yearReport;
    std::string m_sumDivide;
    std::string m_reportNr;
    std::string m_alarmCode;
    std::string m_visibleInReport;
    std::string m_localEvent;
    std::string m_centralEvent;
    std::string m_tgW5;
    std::string m_tgW6;
    std::string m_tgW7;
    std::string m_referenceAddress;
    std::string m_borderMin;
    std::string m_borderMax;
    std::string m_fluctMax;
    std::string m_refRtu;
    std::string m_refItem;
    std::string m_refSubItem;
    std::string m_refFluct;
    std::string m_alarmType;
    std::string m_dataType;
    std::string m_decisionHkv;
    std::string m_digital0;
    std::string m_digital1;
    std::string m_wvkAddress;
    std::string m_wvkMin;
    std::string m_wvkMax;
    std::string m_dataType2;
    std::string m_dataDescription;
    QString m_extra1;
    QString m_extra2;
    std::string m_alarmUser;
    int m_alarmMemory = 0;
    int m_alarmAcknowledged = 0;
    std::string m_alarmTimestampUpFlank;
    std::string m_alarmTimestampDownFlank;
    std::string m_alarmTimestampAcknowledge;
    std::string m_alarmSuspendedUntil;
    std::string m_setpointValue;
    std::string m_setpointTimestampRequest;
    std::string m_setpointTimestampSent;
    int m_setpointStatus = 0;
};
