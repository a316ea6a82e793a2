// Copyright (c) Vistrel developers
#include "demokonfexsettings.h"

#include <QByteArrayList>
#include <QStringList>

#include <algorithm>

namespace {

// The demo's lists in their text form; sections in the order the programs write them.
constexpr char demoCommunicatorList[] =
    "NETWERK|DRIVE|D:|ROOTDIR|\\tarnel\\communicator|DRIVE_RDD|E:|ROOTDIR_RDD|\\tarnel\\rdd"
    "|LOGDRIVE|D:|LOGROOT|\\tarnel\\log|COM_START|M|TRENDDAYS|7|HOST|tarnel-demo|EIGEN|1"
    "|TESTDIAL|0|REPORTDIR|\\tarnel\\reports|EXCLUDE||TMXCP|0|WAIT|5|CLEANMTCALARMS|1;"
    "POORT|SOFTRING|0|BAUDRATE|9600|DATABITS|8|PARITY|N|STOPBITS|1"
    "|DEVICE1|MODEM/V23|COM1|1|DEVICE2|TCPIP|COM2|NOT_USED|DEVICE3|SERIEEL|COM3|2;"
    "PROTOCOL|OVERRULE|1|BAUDRATE1|1200|DATABITS1|8|STOPBITS1|1|MODEMTYPE1|Hayes"
    "|INIT1|ATZ<sep>ATE0V1|DIALOUT1|1|USEDSR1|0|SHOWHEX1|0|PREZERO1|1|COM1|2"
    "|C01P01|LUMA|C01P02|MODBUS|COM2|1|C02P01|TBOX"
    "|BAUDRATE3|19200|DATABITS3|8|STOPBITS3|1|COM3|1|C03P01|COMLI;"
    "MODEM|INIT|AT&F<sep>ATE0|V23|ATB2<sep>ATE0;"
    "VELTRANE|LOCATION|900|LOC_TIMEOUT|30000|PIC_TIMEOUT|15000|CHOPMCC|1024|TRENDGAP|24"
    "|TREND_INTERVAL|5|HISTALARM|1|MULTIPICTURE|1|CLEANSTART|0|FAILSAFE|1|CHANNEL|1"
    "|ALARMPRIO|1|A8050AUTO|0|TIME|1|DIRECTDIAL|0|CONNECTSTATUS|0|EQUALTBOX|0|MAXCONNECT|3;"
    "PHYSICAL|COM1|Standard port|COM2|Modem|COM3|USB serial|COM4|";

// Each preset is a section of its own, named by its bracketed file name. INIT1 stands in both,
// which works because a parameter is found by section and name together.
constexpr char demoModemList[] = "[mdm\\Hayes.ini]|INIT1|ATZ|INIT2|ATE0V1;"
                                 "[mdm\\ZyXEL.ini]|INIT1|ATZ0|INIT2|AT&K3|INIT3|ATS0=0";

// An empty value is written as two bars in a row, as after MODEMTYPE: the empty field still
// counts, so PRINTER keeps its odd number of fields.
constexpr char demoAlarmHandlerList[] =
    "NETWERK|DRIVE|D:|ROOTDIR|\\tarnel\\alarm|HOST|tarnel-demo|MASTERALIVE|60|SLAVEALIVE|120"
    "|ALMEMLINDRIVE|D:|ALMEMLINROOTDIR|\\tarnel\\almem|SMSINDRIVE|D:|SMSINROOTDIR|\\tarnel\\sms;"
    "LOGING|DRIVE|D:|PATH|\\tarnel\\log\\alarm;"
    "PRINTER|COM|2|BAUDRATE|9600|INITSTRING|AT&F|MODEMTYPE||EMAIL|1|SMS|1|SMSDIRECT|0"
    "|MTC_COM|0|DEBUG|0|REDUNDANT|0|MASTER|1|DOORMELDEN|1;"
    "TESTALARM|AAN|1|TELEFOONNR|0612345678|TEXT|Testalarm demo|TEXTINFO|Daily test;"
    "MODALARM_T2|WATCHDOG_AKTIEF|1|WATCHDOG_TIME|300;"
    "TELEFOONCENTRALE|SMS|+31653131313;"
    "ALARMEN|BEVESTIGEN|1|BEVESTIG_ACK|0|BEVESTIG_POORT|0;"
    "STORINGEN|DIFFERENTIATIE|0|STANDAARDTEKST|1|DATUMLOKATIEMELDING|1|LOKATIEMELDINGDATUM|0"
    "|LOKATIEDATUMMELDING|0|ALARMDOORMELDENNEW|1|STARTSTOPDIENST|0"
    "|AFGEVALLENALARMENDOORMELDEN|1|HERSTELMELDING|Hersteld:;"
    "PHYSICAL|COM1|Standard port|COM2|Modem";

// The digit at the end of BAUDRATE1 and BAUDRATE2 keeps the two keys apart within PROTOCOL; the
// same key twice in one section would leave just the later value.
constexpr char demoPelgrinList[] =
    "POORT|COM1|Mail modem|COM2|Data line|DEVICE1|MODEM|DEVICE2|SERIEEL|SPEED|5;"
    "PROTOCOL|BAUDRATE1|9600|PARITY1|N|DATABITS1|8|STOPBITS1|1|INIT1|ATZ|DIALOUT1|1"
    "|BAUDRATE2|19200|PARITY2|E|DATABITS2|7|STOPBITS2|2;"
    "MAIL|SMTPHOST|smtp.waterschap.example|FROM|pelgrin@waterschap.example|INTERVAL|10;"
    "DATA|COLLECT|1|DAYS|30";

// Station numbers 1 and 4 name demo stations, so their tree parts show the station names.

} // namespace

DemoKonfexSettings::DemoKonfexSettings()
{
    const QList<QPair<const char *, const char *>> lists{{"COMMUNICATOR", demoCommunicatorList},
                                                         {"MODEM", demoModemList},
                                                         {"ALARMHANDLER", demoAlarmHandlerList},
                                                         {"PELGRIN", demoPelgrinList}};
    for (const auto &list : lists) {
        // The entry must exist before the list is read into it, because updateProgramList()
        // refuses a program it does not find. No later call adds a program.
        m_programs.insert(QLatin1String(list.first), {});
        updateProgramList(QLatin1String(list.first), QByteArray(list.second));
    }
}

QByteArray DemoKonfexSettings::programList(const QString &program) const
{
    QStringList sections;
    // QHash keeps no order of its own, so `sections` remembers the order in which the sections
    // first appear.
    QHash<QString, QString> records;
    for (const Param &param : m_programs.value(program)) {
        if (!records.contains(param.section)) {
            sections.append(param.section);
            records.insert(param.section, param.section);
        }
        // A parameter added by a save stands at the end of the program's list but joins its
        // section's record here: a new NETWERK key stored after the POORT ones still comes out as
        // the last pair of the one NETWERK record.
        records[param.section] += QLatin1Char('|') + param.name + QLatin1Char('|') + param.value;
    }
    QStringList texts;
    for (const QString &section : qAsConst(sections))
        texts.append(records.value(section));
    return texts.join(QLatin1Char(';')).toLatin1();
}

// Writes record by record straight into the stored list, so the records ahead of a malformed one
// have already taken effect when false is returned. Parameters that the text leaves out keep their
// values.
bool DemoKonfexSettings::updateProgramList(const QString &program, const QByteArray &text)
{
    const auto found = m_programs.find(program);
    if (found == m_programs.end())
        return false;
    const QStringList records = QString::fromLatin1(text).split(QLatin1Char(';'));
    for (const QString &record : records) {
        const QStringList fields = record.split(QLatin1Char('|'));
        // DATA|COLLECT|1|DAYS|30 splits into 5 fields, the section and two pairs; DATA|COLLECT
        // gives 2 and is refused. An empty record, as after a closing semicolon, is one empty
        // field: it passes and adds nothing.
        if (fields.size() % 2 == 0)
            return false; // a section and pairs: an odd count of fields
        for (int at = 1; at + 1 < fields.size(); at += 2) {
            const Param param{fields.first(), fields.at(at), fields.at(at + 1)};
            // The name alone would not do: COM1 occurs in POORT, PROTOCOL and PHYSICAL of the
            // communicator. A match is changed in place, so the order of the list stays as it was.
            auto held = std::find_if(found->begin(), found->end(), [&param](const Param &p) {
                return p.section == param.section && p.name == param.name;
            });
            if (held != found->end())
                held->value = param.value;
            else
                found->append(param);
        }
    }
    return true;
}
