// Copyright (c) Vistrel developers
#pragma once
#include <QChar>
#include <QString>

/// The fixed texts that the configuration program's windows share, so that a tree entry, a show
/// slot and the work area's window factory compare equal texts. They are English in every
/// language: they name windows and tables and are compared, so a translation would break the
/// comparisons between windows built before and after a change of language.
namespace konfexlabels {

/// What a cleared station record holds in its one character field.
inline const QChar clearedMark = QLatin1Char('N');

/// Station pages: tables of a station are named and found by them.
inline const QString pageTags = QStringLiteral("Tags");
inline const QString pageTelegrams = QStringLiteral("Telegrams");
inline const QString pageTrends = QStringLiteral("Trends");
inline const QString pageAlarms = QStringLiteral("Alarms");
inline const QString pageReports = QStringLiteral("Reports");
inline const QString pageSetpoints = QStringLiteral("Setpoints");

/// The configuration tree's entry under each station.
inline const QString configurationEntry = QStringLiteral("Configuration");

/// Column headers of a station's tag tabs.
inline const QString columnLocation = QStringLiteral("Location");
inline const QString columnItem = QStringLiteral("Item");
inline const QString columnSubItem = QStringLiteral("Sub item");
inline const QString columnDescription = QStringLiteral("Description");
inline const QString columnAddress = QStringLiteral("Address");
inline const QString columnValue = QStringLiteral("Value");
inline const QString columnUnits = QStringLiteral("Units");
inline const QString columnLength = QStringLiteral("Length");
inline const QString columnWhen = QStringLiteral("When");
inline const QString columnTrendNumber = QStringLiteral("Trend#");
inline const QString columnHmiMin = QStringLiteral("HMI min.");
inline const QString columnHmiMax = QStringLiteral("HMI max.");
inline const QString columnRtuMin = QStringLiteral("RTU min.");
inline const QString columnRtuMax = QStringLiteral("RTU max.");
inline const QString columnDecimals = QStringLiteral("Decimals");
inline const QString columnDataType = QStringLiteral("Data type");

/// The first nine column headers of a station's communication table.
inline const QString commPhone = QStringLiteral("Phone");
inline const QString commConnection = QStringLiteral("Connection");
inline const QString commTypeStation = QStringLiteral("Type station");
inline const QString commBaudrate = QStringLiteral("Baudrate");
inline const QString commData = QStringLiteral("Data");
inline const QString commStop = QStringLiteral("Stop");
inline const QString commParity = QStringLiteral("Parity");
inline const QString commConnectionTime1 = QStringLiteral("Connection time 1");
inline const QString commConnectionTime2 = QStringLiteral("Connection time 2");

/// Column headers of a station's alarms tab.
inline const QString alarmEvL = QStringLiteral("EvL");
inline const QString alarmEvC = QStringLiteral("EvC");
inline const QString alarmAlL = QStringLiteral("AlL");
inline const QString alarmAlC = QStringLiteral("AlC");
inline const QString alarmColumn1 = QStringLiteral("1");
inline const QString alarmColumn2 = QStringLiteral("2");
inline const QString alarmColumn3 = QStringLiteral("3");
inline const QString alarmColumn4 = QStringLiteral("4");
inline const QString alarmCode = QStringLiteral("Code");

/// Column headers of a station's reports tab.
inline const QString reportPosition = QStringLiteral("Position");
inline const QString reportOffset = QStringLiteral("Offset");
inline const QString reportDay = QStringLiteral("Day");
inline const QString reportWeek = QStringLiteral("Week");
inline const QString reportMonth = QStringLiteral("Month");
inline const QString reportYear = QStringLiteral("Year");
inline const QString reportCalc = QStringLiteral("Calc");

/// Icon of the tag tabs' record items and the kind keys of the trends, alarms and reports tabs.
inline const QString reportItemIcon = QStringLiteral(":/reportitem");
inline const QString kindTrend = QStringLiteral("TREND");
inline const QString kindAlarm = QStringLiteral("ALARM");
inline const QString kindReport = QStringLiteral("REPORT");

/// Captions of a station's general fields.
inline const QString fieldProtocol = QStringLiteral("Protocol");
inline const QString fieldName = QStringLiteral("Name");
inline const QString fieldPlantNumber = QStringLiteral("Plant number");
inline const QString fieldScadaId = QStringLiteral("Scada id");
inline const QString fieldPlantCode = QStringLiteral("Plant code");
inline const QString fieldGroup = QStringLiteral("Group");
inline const QString fieldAlarmCode = QStringLiteral("Alarm code");

/// Captions of a station's connection fields.
inline const QString fieldPhoneNumber = QStringLiteral("Phone number");
inline const QString fieldCommunicationType = QStringLiteral("Communication type");
inline const QString fieldDatabits = QStringLiteral("Databits");
inline const QString fieldParity = QStringLiteral("Pariteit");
inline const QString fieldStopbits = QStringLiteral("Stopbits");
inline const QString fieldMaxBaudrate = QStringLiteral("Max. baudrate");
inline const QString fieldMaxConnectionTime = QStringLiteral("Max. connection time");
inline const QString fieldInitialisation = QStringLiteral("Initialisation string");

/// Captions of a station's automatic collection fields.
inline const QString fieldConnectionTime1 = QStringLiteral("Connection time 1");
inline const QString fieldConnectionTime2 = QStringLiteral("Connection time 2");
inline const QString fieldInterval = QStringLiteral("Interval");
inline const QString fieldOffset = QStringLiteral("Offset");

/// Captions of a station's address fields.
inline const QString fieldBagObjectId = QStringLiteral("Bag Object ID");
inline const QString fieldAddress = QStringLiteral("Address");
inline const QString fieldCity = QStringLiteral("City");
inline const QString fieldPostalcode = QStringLiteral("Postalcode");
inline const QString fieldLatitude = QStringLiteral("Latitude");
inline const QString fieldLongitude = QStringLiteral("Longitude");
inline const QString fieldOverviewTof = QStringLiteral("Overview TOF");
inline const QString fieldPhoto = QStringLiteral("Photo");

/// Window labels: the tree's fixed entries, the work area's factory and the show slots agree on them.
inline const QString windowOverview = QStringLiteral("Overview");
inline const QString windowStationList = QStringLiteral("Station List");
inline const QString windowAutoReport = QStringLiteral("Automatic Report Settings");
inline const QString windowCiwEditor = QStringLiteral("CIW Editor");
inline const QString windowBlockSettings = QStringLiteral("Block Settings");
inline const QString windowInfo = QStringLiteral("Info");
inline const QString windowUserEditor = QStringLiteral("User Editor");

} // namespace konfexlabels
