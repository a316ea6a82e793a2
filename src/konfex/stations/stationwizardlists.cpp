// Copyright (c) Vistrel developers
#include "stations/stationwizardlists.h"

#include "stations/groupsingleton.h"

#include <QCoreApplication>

namespace {

// Builds the wizard's choice lists once, in the constructor, from two constant tables and a few
// number ranges, so that the accessors hand out finished containers. Each protocol row goes into
// two maps under one key: its name and code, and the flags for its optional rows, which rtuIdPart
// derives from the code so that the page agrees with what the RTU ID carries. Display texts are
// translated while the lists are filled, so a translator installed later does not change them. The
// group methods keep no list here; they pass through to the object obtained from GroupSingleton.
QString translated(const char *text)
{
    return QCoreApplication::translate("StationWizardLists", text);
}

struct ProtocolRow
{
    // Text, not a number, so the map sorts by characters: "10" comes between "1" and "2". The map
    // does the sorting, so the order of the rows below has no effect.
    const char *key;
    const char *name;
    const char *code;
    // Counts only for a protocol whose RTU ID part is the password; the constructor ignores it for
    // the others.
    bool showPassword;
    bool showIec104T3;
};

// Type and node number rows follow from the protocol's RTU ID part; the password row shows
// where the protocol's station needs one typed.
constexpr ProtocolRow protocolRows[] = {
    {"0", "LumaCom", "LUMA", false, false},
    {"1", "Dynamic logic FSK", "FSK", true, false},
    {"10", "Comli", "COMLI", false, false},
    {"11", "Datawatt IEC60870-5-101", "IEC_D05", false, true},
    {"12", "Datawatt IEC 104", "IEC104", false, true},
    {"13", "Phoenix IEC PC104", "IECPC104", false, true},
    {"14", "TBOX Modbus", "TBOX", false, false},
    {"15", "TBOX MS Modbus", "TBOX_MS", false, false},
    {"16", "TBOX Lite Modbus", "TBOX_LITE", false, false},
    {"17", "SAIA S-Bus", "SAIA", false, false},
    {"18", "Omron FINS", "OMRON", false, false},
    {"19", "OBSERMET PDCC OMC-2650", "OMC", false, false},
    {"2", "Landustrie", "LANDU", true, false},
    {"20", "Endress & Hauser Minilog B ab V2.00", "EENH", false, false},
    {"21", "Bosman LST", "LST", false, false},
    {"22", "Mitsubishi Ws HD", "MITS_WSHD", false, false},
    {"23", "Filebased", "FILEBASED", false, false},
    {"24", "Mitsubishi Prog Protocol", "MITS_PRO", false, false},
    {"25", "Mitsubishi Alpha Protocol", "MITS_ALPHA", false, false},
    {"26", "TBOX TCPIP", "TBOX_IP", false, false},
    {"27", "PIMS", "PIMS", false, false},
    {"28", "Comli Op45 Versie 2000", "OP45V2K", false, false},
    {"29", "Hydronet", "HYDRONET", false, false},
    {"3", "Logimac", "LOGIMAC", false, false},
    {"30", "AEG PLC", "AEG", false, false},
    {"31", "Siemens S7", "S7", false, false},
    {"32", "TRC20", "TRC20", false, false},
    {"33", "VIRTUEEL", "VIRTUEEL", false, false},
    {"34", "OBS", "OBS", false, false},
    {"35", "Comli Op45", "OP45", false, false},
    {"36", "LumaCom II", "LUMA_II", false, false},
    {"37", "Mitsubishi IEC104ME", "IEC104ME", false, false},
    {"38", "Omron Tcp", "OMRONTCP", false, false},
    {"39", "Omron van der Linden", "OMRONVDL", false, false},
    {"4", "MJK Comli", "MJKCOMLI", false, false},
    {"40", "MJK Comli Dg", "MJK_DG", false, false},
    {"5", "Modbus", "MODBUS", false, false},
    {"6", "SwedMeter Comli", "SMCOMLI", false, false},
    {"7", "Datawatt VDUI", "ATEC", true, false},
    {"8", "LumaCom RTC", "LUMA_RTC", false, false},
    {"9", "Kuipers TMX", "TMX", false, false},
};

struct TransportRow
{
    // The source text looked up for translation, so it must stay the same literal that is marked
    // in the table. The code beside it is never translated.
    const char *name;
    const char *code;
};

// The position of a row is its key in the transports map and so its row in the communication type
// box. A row put in the middle shifts all those after it: MODEM is 1 and TCPIP is 19 now, and a
// row added before MODEM would make them 2 and 20.
constexpr TransportRow transportRows[] = {
    {"", "NOT_USED"},
    {QT_TRANSLATE_NOOP("StationWizardLists", "Modem"), "MODEM"},
    {QT_TRANSLATE_NOOP("StationWizardLists", "Dialup V.23"), "MODEM/V23"},
    {QT_TRANSLATE_NOOP("StationWizardLists", "Dialup_V.23(U0)"), "MODEM/U0"},
    {QT_TRANSLATE_NOOP("StationWizardLists", "Dialup_Hayes(U1)"), "MODEM/U1"},
    {QT_TRANSLATE_NOOP("StationWizardLists", "Dialup_Hayes_1200(U2)"), "MODEM/U2"},
    {QT_TRANSLATE_NOOP("StationWizardLists", "Dialup_Hayes_2400(U3)"), "MODEM/U3"},
    {QT_TRANSLATE_NOOP("StationWizardLists", "Dialup_Hayes_4800(U4)"), "MODEM/U4"},
    {QT_TRANSLATE_NOOP("StationWizardLists", "MODEM/U5"), "MODEM/U5"},
    {QT_TRANSLATE_NOOP("StationWizardLists", "MODEM/U6"), "MODEM/U6"},
    {QT_TRANSLATE_NOOP("StationWizardLists", "MODEM/U7"), "MODEM/U7"},
    {QT_TRANSLATE_NOOP("StationWizardLists", "MODEM/U8"), "MODEM/U8"},
    {QT_TRANSLATE_NOOP("StationWizardLists", "MODEM/U9"), "MODEM/U9"},
    {QT_TRANSLATE_NOOP("StationWizardLists", "FILEBASED"), "FILEBASED"},
    {QT_TRANSLATE_NOOP("StationWizardLists", "Veltrane"), "VELTRANE"},
    {QT_TRANSLATE_NOOP("StationWizardLists", "Leased"), "LEASED"},
    {QT_TRANSLATE_NOOP("StationWizardLists", "Alarm printer"), "PRINTER"},
    {QT_TRANSLATE_NOOP("StationWizardLists", "UPS"), "UPS"},
    {QT_TRANSLATE_NOOP("StationWizardLists", "Internal"), "INTERN"},
    {QT_TRANSLATE_NOOP("StationWizardLists", "TCPIP"), "TCPIP"},
    {QT_TRANSLATE_NOOP("StationWizardLists", "RASPPP"), "RASPPP"},
    {QT_TRANSLATE_NOOP("StationWizardLists", "VIRTUEEL"), "VIRTUEEL"},
    {QT_TRANSLATE_NOOP("StationWizardLists", "Serial/1"), "SERIEEL"},
};

constexpr int highestAlarmCode = 99;
constexpr int highestDataBits = 8;
constexpr int highestStopBits = 7;

// Counts from 1, so the entry at index i is the number i + 1: a highest of 8 gives "1" to "8",
// with "8" at index 7. A highest below 1 gives an empty list.
QStringList numbersUpTo(int highest)
{
    QStringList numbers;
    for (int number = 1; number <= highest; ++number)
        numbers << QString::number(number);
    return numbers;
}

} // namespace

// The plain lists are set before the body runs; the maps and the alarm codes, which need derived
// or translated values, are filled in the body. The pointer to the shared groups is fetched here
// once and must stay valid as long as the lists are used.
StationWizardLists::StationWizardLists(const QStringList &groups)
    : m_parityList{QStringLiteral("N"), QStringLiteral("E"), QStringLiteral("O")}
    , m_baudRateList{QStringLiteral("300"),   QStringLiteral("1200"),   QStringLiteral("1800"),
                     QStringLiteral("2400"),  QStringLiteral("4800"),   QStringLiteral("7200"),
                     QStringLiteral("9600"),  QStringLiteral("14400"),  QStringLiteral("19200"),
                     QStringLiteral("38400"), QStringLiteral("57600"),  QStringLiteral("115200"),
                     QStringLiteral("128000")}
    , m_dataBitsList(numbersUpTo(highestDataBits))
    , m_stopBitsList(numbersUpTo(highestStopBits))
    , m_groups(GroupSingleton::instance(groups))
{
    for (const ProtocolRow &row : protocolRows) {
        const QString key = QLatin1String(row.key);
        const QString code = QLatin1String(row.code);
        m_protocols.insert(key, {QLatin1String(row.name), code});
        // Derived from the code, not the key. LOGIMAC (key "3") gives NodeNumber, so its node
        // number row shows and its type and password rows stay hidden; FSK gives Password and has
        // its flag set, so the password row shows.
        const RtuIdPart part = rtuIdPart(code);
        ProtocolFields fields;
        // The part has one value, so at most one of the next three flags is true. A protocol with
        // the password part and no flag in the table shows none of the three.
        fields.showType = part == RtuIdPart::Type;
        fields.showNodeNumber = part == RtuIdPart::NodeNumber;
        fields.showPassword = part == RtuIdPart::Password && row.showPassword;
        // Independent of the RTU ID part, so this row can show beside the others.
        fields.showIec104T3 = row.showIec104T3;
        m_protocolFields.insert(key, fields);
    }
    // The FSK types stay listed, but its RTU ID carries a password: no type row is shown.
    m_stationTypes.insert(QStringLiteral("1"), {{0, translated("D4XXX (CNF)")},
                                                {1, translated("D7XXX (CFG)")},
                                                {2, translated("D4/D7 (CSV)")}});
    // Key "6" is SMCOMLI, the one code for which rtuIdPart answers Type, so these types belong to
    // a row that is shown.
    m_stationTypes.insert(QStringLiteral("6"), {{0, translated("LPP4100")},
                                                {1, translated("UP20")},
                                                {2, translated("CPU30")},
                                                {3, translated("PC24x")}});
    // Numbers the rows from 0 in table order, to match the rows of a choice box.
    int number = 0;
    for (const TransportRow &row : transportRows)
        m_transports.insert(number++, {translated(row.name), QLatin1String(row.code)});
    // Must go in before the loop: it takes position 0, which puts each alarm code at the position
    // of its own number.
    m_alarmCodeList << translated("Use template setting (Default)");
    // Code 7 becomes "alarmcode 7" at position 7; with the default entry the list has 100 texts.
    // The word before the number is not translated.
    for (int code = 1; code <= highestAlarmCode; ++code)
        m_alarmCodeList << QStringLiteral("%1 %2").arg(QStringLiteral("alarmcode")).arg(code);
}

// Leaves the group object alone: it is shared, and the lists do not own it.
StationWizardLists::~StationWizardLists() = default;

// Takes the protocol's code, not its key, and compares it exactly, case included. It is static, so
// the part can be asked for without building the lists.
StationWizardLists::RtuIdPart StationWizardLists::rtuIdPart(const QString &protocolCode)
{
    // As the station record reads the part after the plant number.
    static const QStringList nodeNumberProtocols = {
        QStringLiteral("LOGIMAC"), QStringLiteral("MODBUS"), QStringLiteral("COMLI"),
        QStringLiteral("MJKCOMLI")};
    if (protocolCode == QLatin1String("SMCOMLI"))
        return RtuIdPart::Type;
    if (nodeNumberProtocols.contains(protocolCode))
        return RtuIdPart::NodeNumber;
    // Every other code ends here, unknown and empty ones too. MJK_DG is one of them, although
    // MJKCOMLI carries a node number.
    return RtuIdPart::Password;
}

// Asks the shared object on each call, so the answer follows changes made to the groups after the
// lists were built.
QStringList StationWizardLists::groups() const
{
    return m_groups->groups();
}

QString StationWizardLists::groupAt(int index) const
{
    return m_groups->at(index);
}

// Changes the shared groups, not a copy of this wizard's own. The index is passed on unchecked.
void StationWizardLists::renameGroup(int index, const QString &text)
{
    m_groups->renameGroup(index, text);
}
