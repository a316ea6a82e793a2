// Copyright (c) Vistrel developers
#pragma once
#include <QByteArray>
#include <QMap>
#include <QMultiMap>
#include <QString>
#include <QStringList>

namespace konfex {

/// One parameter of a server program's list: its section, key name and value.
struct ProgramParam
{
    QString section;
    QString name;
    QString value;
    /// The pair's place in the text it was read from; -1 for one added since. The text is
    /// written in this order, however the editors rebuilt the map.
    int order = -1;

    /// Section and key name joined by "-", the name the editors keep a parameter under.
    QString key() const { return QStringLiteral("%1-%2").arg(section, name); }
    bool operator==(const ProgramParam &other) const
    {
        return section == other.section && name == other.name && value == other.value;
    }
};

/// The parameters of one list by section; a section's parameters come out newest first.
using ProgramParamMap = QMultiMap<QString, ProgramParam>;

/// Reads and writes the text form of a server program's parameter list: records separated by
/// ";", each a section followed by key name and value pairs, all separated by "|". The list has
/// no escape, so no field can hold either separator.
class ProgramParamList
{
public:
    /// Adds the parameters of the text to the map held and returns a copy of it.
    ProgramParamMap parse(const QString &text);
    /// The text of a map: one record per section in section order, the pairs read in the order
    /// they were read, then those added since, oldest first. A record always carries its
    /// section field, also an empty one.
    static QString toText(const ProgramParamMap &map);

    const ProgramParamMap &params() const { return m_params; }

    /// The list text of a payload: unpacked when the flag is not 0 (an unreadable payload is
    /// empty), Latin-1 up to the first zero byte.
    static QString fromPayload(qint16 iCompressie, const QByteArray &payload);
    /// The Latin-1 bytes of a list text, packed at the level when that is not 0.
    static QByteArray toPayload(const QString &text, qint16 iCompressie);
    /// Whether a text may stand as a section, key name or value: neither separator.
    static bool isPlainField(const QString &text);
    /// The two maps hold the same parameters, whatever their order.
    static bool sameParams(const ProgramParamMap &a, const ProgramParamMap &b);
    /// The values of a list text keyed "SECTION-NAME"; the pairs of sections starting with
    /// "PHYSICAL" go by name into `physical` instead. Pairs without a name are skipped. The
    /// section names, in the text's order, are added to `sections`.
    static void readKeyed(const QString &text, QMap<QString, QString> &values,
                          QMap<QString, QString> &physical, QStringList *sections = nullptr);
    /// The list text of the values that differ from those received, keyed "SECTION-NAME": one
    /// record per section, in key order. A key's section is the longest of `sections` (those
    /// read) that it starts with, else what stands before its first "-". Empty when nothing
    /// changed.
    static QString changedText(const QMap<QString, QString> &shown,
                               const QMap<QString, QString> &received,
                               const QStringList &sections = {});

private:
    ProgramParamMap m_params;
};

} // namespace konfex
