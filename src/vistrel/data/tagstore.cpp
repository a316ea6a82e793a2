// Copyright (c) Vistrel developers
#include "data/tagstore.h"

#include <QStringList>

namespace {

const QChar nameSeparator = QLatin1Char('|');
constexpr int stationTagBase = 10000;

struct FieldCode
{
    const char *name;
    int code;
};

// The server numbers a station's own tags station * 10000 + field code.
constexpr FieldCode stationFieldCodes[] = {
    {"NAAM", 1},     {"AVB", 12},        {"STAT", 15}, {"LVD", 16},  {"LVT", 17},    {"HIST", 22},
    {"ALTOT", 25},   {"STCOM", 26},      {"RM", 27},   {"IMEX", 29}, {"CONFIG", 61}, {"DATAOK", 62},
    {"ADDRESS", 85}, {"POSTALCODE", 86}, {"CITY", 87}, {"LAT", 88},  {"LON", 89},    {"BAGID", 90},
};
constexpr int versionFieldCode = 91;
constexpr int productFieldCode = 92;

int stationFieldCode(const QString &field)
{
    for (const FieldCode &entry : stationFieldCodes) {
        if (field.compare(QLatin1String(entry.name), Qt::CaseInsensitive) == 0)
            return entry.code;
    }
    return 0;
}

bool isKeyword(const QString &part, const char *keyword)
{
    return part.compare(QLatin1String(keyword), Qt::CaseInsensitive) == 0;
}

} // namespace

TagEntry *TagStore::find(const QString &name)
{
    const auto it = m_tags.find(name);
    return it == m_tags.end() ? nullptr : &it.value();
}

void TagStore::addTag(const QString &name)
{
    m_tags[name].addReference();
}

void TagStore::addTagReference(const QString &name)
{
    if (TagEntry *entry = find(name))
        entry->addReference();
}

bool TagStore::release(const QString &name, QString &tagRef, QString *value)
{
    const auto it = m_tags.find(name);
    if (it == m_tags.end()) {
        tagRef.clear();
        if (value)
            value->clear();
        return false;
    }
    if (value)
        *value = it->actualValue();
    if (it->dropReference() > 0)
        return false;
    tagRef = it->tagRef();
    m_tags.erase(it);
    removeTagRefName(name, tagRef);
    return true;
}

void TagStore::setNamesOfRef(const QString &tagRef, const QString &names)
{
    m_names.insert(tagRef, names);
}

QString TagStore::tagForTagRef(const QString &tagRef) const
{
    if (tagRef.isEmpty())
        return {};
    const QString names = m_names.value(tagRef);
    return names.left(names.indexOf(nameSeparator));
}

void TagStore::removeTagRefName(const QString &tag, const QString &tagRef)
{
    const auto it = m_names.find(tagRef);
    if (it == m_names.end())
        return;
    QStringList names = it->split(nameSeparator);
    names.removeOne(tag);
    QString joined;
    for (const QString &name : qAsConst(names)) {
        if (!joined.isEmpty())
            joined += nameSeparator;
        joined += name;
    }
    if (joined.isEmpty())
        m_names.erase(it);
    else
        *it = joined;
}

QString TagStore::resolveTagName(const QString &name, int userId)
{
    const QStringList parts = name.split(QLatin1Char('.'));
    const QString first = parts.value(0);
    const QString second = parts.value(1);
    const QString third = parts.value(2);

    if (isKeyword(first, "COM")) {
        const int number = second.toInt() * stationTagBase + stationFieldCode(third);
        const QString resolved = resolveStationField(name, number, QString());
        if (!resolved.isEmpty())
            return resolved;
        // Not known as a station field yet: a client-side "C" tag of its own.
    } else if (isKeyword(first, "VER")) {
        int code = 0;
        if (isKeyword(third, "VERSION"))
            code = versionFieldCode;
        else if (isKeyword(third, "PROD"))
            code = productFieldCode;
        return resolveStationField(name, second.toInt() * stationTagBase + code, name);
    } else if (isKeyword(first, "ACCESS") || isKeyword(first, "LOCAL")) {
        return name;
    } else if (isKeyword(first, "SYSTEM")) {
        return createSystemTag(name, parts);
    }

    if (first.startsWith(QLatin1Char('C'), Qt::CaseInsensitive)) {
        if (!m_tags.contains(name)) {
            TagEntry entry;
            entry.setTagRef(name);
            entry.setFirstNamePart(QStringLiteral("COM"));
            entry.setSecondNamePart(name);
            entry.setValues(QString(), QString(), QString());
            m_tags.insert(name, entry);
        }
        return name;
    }
    if (isKeyword(first, "USER"))
        return QStringLiteral("U%1.%2.%3").arg(userId).arg(second, third);
    if (isKeyword(first, "SYS"))
        return name;

    QString bare = name;
    QString prefix;
    if (bare.startsWith(QLatin1Char('#'))) {
        prefix = QStringLiteral("#");
        bare.remove(0, 1);
    }
    if (bare.startsWith(QLatin1Char('$'))) {
        if (prefix.isEmpty())
            prefix = QStringLiteral("$");
        bare.remove(0, 1);
    }
    const auto it = m_tags.constFind(bare);
    return it == m_tags.cend() ? name : prefix + it->tagRef();
}

QString TagStore::resolveStationField(const QString &name, int number,
                                      const QString &fallback) const
{
    const QString serverName = QStringLiteral("L%1").arg(number);
    if (m_tags.contains(serverName))
        return serverName;
    const auto it = m_tags.constFind(name);
    if (it != m_tags.cend() && !it->tagRef().isEmpty())
        return it->tagRef();
    return fallback;
}

QString TagStore::createSystemTag(const QString &name, const QStringList &parts)
{
    const QString key = parts.value(0) + QLatin1Char('.') + parts.value(1);
    if (m_tags.contains(key))
        return name;
    const QString field = parts.value(1);
    // Numbers the display compares against start at 0; texts start empty.
    const bool numeric = field.startsWith(QLatin1String("INLOGNIVO"), Qt::CaseInsensitive) ||
                         field.startsWith(QLatin1String("MENU"), Qt::CaseInsensitive) ||
                         field.startsWith(QLatin1String("GEBIED"), Qt::CaseInsensitive);
    const QString start = numeric ? QStringLiteral("0") : QString();
    TagEntry entry;
    entry.setTagRef(key);
    entry.setFirstNamePart(field);
    entry.setSecondNamePart(parts.value(2));
    entry.setValues(start, start, start);
    m_tags.insert(key, entry);
    m_names.insert(key, key);
    return key;
}
