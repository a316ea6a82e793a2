// Copyright (c) Vistrel developers
#include "demokonfex.h"

#include "records/configtag.h"

#include <QStringList>

#include <algorithm>
#include <iterator>

namespace demokonfex {

namespace {
// Answers the configuration program from fixed tables: which privileges a demo user has, which
// templates exist and what a template file contains. The rights depend on the user name alone.
// templateList and templateFile both read demoTemplates, so a template added there is listed and
// can be fetched at once. Nothing here keeps state between calls.
constexpr int read = 1;
constexpr int readWrite = 3;
// The configuration program's privileges: trend settings, user settings, station import,
// station list, CIW, new station, tag import, automatic reports, template upload, INI
// configurator, server files, server logging, blocking, program update.
const QList<int> configurationPrivileges{3, 21, 22, 31, 32, 33, 34, 35, 36, 37, 38, 39, 40, 42};

// Gives the same level to each number in configurationPrivileges, so a privilege added to that
// list reaches the admin user without another change.
QMap<int, int> all(int level)
{
    QMap<int, int> rights;
    for (int privilege : configurationPrivileges)
        rights.insert(privilege, level);
    return rights;
}
} // namespace

// Names are compared exactly, case included, so "Admin" is not "admin". An unknown user gets an
// empty map, and a privilege missing from a user's map is one that user does not hold.
QMap<int, int> privileges(const QString &userName)
{
    if (userName == QLatin1String("admin"))
        return all(readWrite);
    if (userName == QLatin1String("operator"))
        return {{3, readWrite}, {31, read}, {35, readWrite}};
    if (userName == QLatin1String("mechanic"))
        return {{22, read}, {31, readWrite}, {32, read}, {33, readWrite}, {36, readWrite},
                {37, read}};
    if (userName == QLatin1String("guest"))
        return {{31, read}};
    return {};
}

namespace {
// Entries of one protocol must stand next to each other in the table, because templateList starts
// a new group whenever the protocol differs from the entry before.
struct DemoTemplate
{
    const char *protocol;
    const char *file;
};
// The server's template files by protocol; LUMA and SMCOMLI stations use their protocol's own.
const DemoTemplate demoTemplates[] = {{"COMLI", "gemaal.csv"},        {"COMLI", "rioolgemaal.csv"},
                                      {"MODBUS", "gemaal.csv"},       {"LUMA", "standaard.atf"},
                                      {"SMCOMLI", "rioolgemaal.csv"}, {"CSV", "standaard.csv"},
                                      {"CSV", "rioolgemaal.csv"}};

ConfigTag demoTemplateTag(int id, const char *item, const char *subItem, const char *description)
{
    ConfigTag tag;
    tag.setRecordNr(id);
    tag.setItem(item);
    tag.setSubItem(subItem);
    tag.setDescription(QString::fromLatin1(description));
    return tag;
}
} // namespace

QByteArray templateList()
{
    QStringList groups;
    QString protocol;
    for (const DemoTemplate &entry : demoTemplates) {
        // The protocol starts empty, so the first entry opens a group and groups.last() has
        // something to append to. The two COMLI entries become "COMLI;gemaal.csv;rioolgemaal.csv",
        // then MODBUS opens the next group.
        if (protocol != QLatin1String(entry.protocol)) {
            protocol = QLatin1String(entry.protocol);
            groups << protocol;
        }
        groups.last() += QLatin1Char(';') + QLatin1String(entry.file);
    }
    return groups.join(QLatin1Char('|')).toLatin1();
}

QByteArray templateFile(const QString &name)
{
    // Only the part before the first dot counts, on both sides. "GEMAAL", "gemaal.csv" and
    // "gemaal.atf" therefore find the same template, and an empty name finds none.
    const QString asked = name.section(QLatin1Char('.'), 0, 0);
    const bool known = std::any_of(
        std::begin(demoTemplates), std::end(demoTemplates), [&asked](const DemoTemplate &entry) {
            return asked.compare(QString::fromLatin1(entry.file).section(QLatin1Char('.'), 0, 0),
                                 Qt::CaseInsensitive) == 0;
        });
    if (!known)
        return {};
    std::string text;
    // Each known template gets these same four tags; the name decides only whether there is an
    // answer.
    for (const ConfigTag &tag :
         {demoTemplateTag(1, "NIVEAU", "1", "Level"), demoTemplateTag(2, "DEBIET", "1", "Flow"),
          demoTemplateTag(3, "P1", "RUN", "Pump 1"), demoTemplateTag(4, "P2", "RUN", "Pump 2")}) {
        std::string line = ConfigTag::toCsvLine(tag);
        // Slips a carriage return in before the line's last character, so that a line ending in
        // "\n" ends in "\r\n". The line must not be empty, or size() - 1 would wrap around.
        line.insert(line.size() - 1, "\r");
        text += line;
    }
    return QByteArray::fromStdString(text);
}

} // namespace demokonfex
