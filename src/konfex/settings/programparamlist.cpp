// Copyright (c) Vistrel developers
#include "settings/programparamlist.h"

#include "wire/compression.h"

#include <QStringList>

#include <algorithm>
#include <tuple>

namespace konfex {

namespace {
// Converts parameter lists between their text and two kinds of map. parse() and toText() work on a
// multimap that keeps repeated names and numbers each pair, so that an edited list is written in
// the order it was read. readKeyed() and changedText() work on flat maps keyed by section and
// name, and write only the differences. fromPayload() and toPayload() stand between the text and
// the bytes sent. Only parse() changes the object; the other conversions are static.
const QChar paramRecordSeparator(QLatin1Char(';'));
const QChar paramFieldSeparator(QLatin1Char('|'));

// Sorts by the same three fields that operator== compares, so two maps with equal contents give
// equal lists whatever their insertion order. The order number is left out of both.
QList<ProgramParam> paramsSorted(const ProgramParamMap &map)
{
    QList<ProgramParam> list = map.values();
    std::sort(list.begin(), list.end(), [](const ProgramParam &a, const ProgramParam &b) {
        return std::tie(a.section, a.name, a.value) < std::tie(b.section, b.name, b.value);
    });
    return list;
}
} // namespace

ProgramParamMap ProgramParamList::parse(const QString &text)
{
    const QStringList records = text.split(paramRecordSeparator);
    // Each pair adds one entry and takes one number, so the size is the next free number, and a
    // second text's pairs follow those of the first.
    int order = m_params.size();
    for (const QString &record : records) {
        const QStringList fields = record.split(paramFieldSeparator);
        // A record without a field separator holds no pair and is dropped, as is the empty one
        // after a closing ";".
        if (fields.size() < 2)
            continue;
        const QString &section = fields.first();
        for (int at = 1; at < fields.size(); at += 2) {
            // A name at the end without a value gets an empty one: "A|X|1|Y" gives X = "1" and Y =
            // "".
            const QString value = at + 1 < fields.size() ? fields.at(at + 1) : QString();
            m_params.insert(section, ProgramParam{section, fields.at(at), value, order++});
        }
    }
    return m_params;
}

QString ProgramParamList::toText(const ProgramParamMap &map)
{
    QString text;
    const QStringList sections = map.uniqueKeys();
    for (int s = 0; s < sections.size(); ++s) {
        if (s > 0)
            text += paramRecordSeparator;
        text += sections.at(s);
        // QMultiMap lists the values of a key newest first, and the editors rebuild sections:
        // the pairs go out in the order they were read, or every OK would turn them round.
        const QList<ProgramParam> newestFirst = map.values(sections.at(s));
        // Reversed to oldest first, which is what the stable sort then keeps among pairs with
        // equal numbers.
        QList<ProgramParam> params(newestFirst.crbegin(), newestFirst.crend());
        std::stable_sort(
            params.begin(), params.end(), [](const ProgramParam &a, const ProgramParam &b) {
                // False sorts before true, so numbered pairs precede those at -1: orders 2, -1, 0
                // come out as 0, 2, -1.
                return std::make_pair(a.order < 0, a.order) < std::make_pair(b.order < 0, b.order);
            });
        for (const ProgramParam &param : params)
            text += paramFieldSeparator + param.name + paramFieldSeparator + param.value;
    }
    return text;
}

// An empty result can mean an unreadable payload or an empty list; callers cannot tell the two
// apart.
QString ProgramParamList::fromPayload(qint16 iCompressie, const QByteArray &payload)
{
    bool unpacked = false;
    const QByteArray bytes =
        wire::unpackPayload(iCompressie, payload, wire::defaultUncompressLimit, &unpacked);
    if (!unpacked)
        return {};
    const int end = bytes.indexOf('\0');
    return QString::fromLatin1(end < 0 ? bytes : bytes.left(end));
}

QByteArray ProgramParamList::toPayload(const QString &text, qint16 iCompressie)
{
    return wire::packPayload(iCompressie, text.toLatin1());
}

bool ProgramParamList::isPlainField(const QString &text)
{
    return !text.contains(paramRecordSeparator) && !text.contains(paramFieldSeparator);
}

bool ProgramParamList::sameParams(const ProgramParamMap &a, const ProgramParamMap &b)
{
    return a.size() == b.size() && paramsSorted(a) == paramsSorted(b);
}

void ProgramParamList::readKeyed(const QString &text, QMap<QString, QString> &values,
                                 QMap<QString, QString> &physical, QStringList *sections)
{
    const QStringList records = text.split(QLatin1Char(';'));
    for (const QString &record : records) {
        const QStringList fields = record.split(QLatin1Char('|'));
        // split() returns at least one field even for an empty text, so first() has something to
        // refer to.
        const QString &section = fields.first();
        if (sections && !sections->contains(section))
            sections->append(section);
        const bool isPhysical = section.startsWith(QLatin1String("PHYSICAL"));
        for (int at = 1; at < fields.size(); at += 2) {
            const QString &name = fields.at(at);
            if (name.isEmpty())
                continue;
            // value() gives an empty string past the end, which covers a last name without a
            // value.
            const QString value = fields.value(at + 1);
            // Both maps hold one value per key, so of a repeated name the last one stays, where
            // parse() would keep them all.
            if (isPhysical)
                physical.insert(name, value);
            else
                values.insert(section + QLatin1Char('-') + name, value);
        }
    }
}

// Walks the shown values only, so a key that was received but is missing from `shown` is not
// reported. With the sections "A" and "A-B", a changed "A-B-C" of value 2 gives the record
// "A-B|C|2".
QString ProgramParamList::changedText(const QMap<QString, QString> &shown,
                                      const QMap<QString, QString> &received,
                                      const QStringList &sections)
{
    // A key's section is the longest known section it starts with, so that a section holding
    // "-" keeps its pairs; a key of no known section ends its section at its first "-".
    const QChar dash = QLatin1Char('-');
    const auto sectionOf = [&sections, dash](const QString &key) {
        QString found;
        for (const QString &section : sections) {
            // The dash has to follow directly, or section "COM1" would claim the key "COM10-X".
            if (section.size() > found.size() && key.size() > section.size() &&
                key.startsWith(section) && key.at(section.size()) == dash)
                found = section;
        }
        return found.isEmpty() ? key.section(dash, 0, 0) : found;
    };
    QMap<QString, QStringList> pairsOfSection;
    QStringList order;
    for (auto it = shown.cbegin(); it != shown.cend(); ++it) {
        // Looked up with constFind() because a key that was not received counts as changed even
        // when its value is empty.
        const auto before = received.constFind(it.key());
        if (before != received.constEnd() && *before == *it)
            continue;
        const QString section = sectionOf(it.key());
        // The first changed key of a section fixes its record's place; later ones join it even if
        // another section's keys came between.
        if (!pairsOfSection.contains(section))
            order.append(section);
        // The extra 1 skips the dash between section and name.
        pairsOfSection[section] << it.key().mid(section.size() + 1) << *it;
    }
    QStringList records;
    for (const QString &section : qAsConst(order))
        records.append(
            (QStringList(section) + pairsOfSection.value(section)).join(QLatin1Char('|')));
    return records.join(QLatin1Char(';'));
}

} // namespace konfex
