// Copyright (c) Vistrel developers
#pragma once
#include <QCoreApplication>
#include <QString>
#include <QStringList>

/// The names of saved configurations of one kind, trends or reports, as the station tree and
/// the trend and report windows list them: "<station>_<rest>", shared when the station part
/// begins with "*". Trend names match as a whole, ignoring case; report names match as a part
/// of a listed name (which may carry its parameters after "|"), ignoring case.
class ConfigurationNames
{
    Q_DECLARE_TR_FUNCTIONS(ConfigurationNames)
public:
    enum class Kind { Trend, Report };

    explicit ConfigurationNames(Kind kind)
        : m_kind(kind)
    {}

    Kind kind() const { return m_kind; }
    const QStringList &names() const { return m_names; }
    /// Whether the list holds the name under the kind's rule (a report name's trailing "|" is
    /// ignored).
    bool contains(const QString &name) const;
    /// Whether some name of the list holds the text, ignoring case.
    static bool anyContains(const QStringList &names, const QString &text);
    /// The listed names holding the name, ignoring case and its trailing "|".
    QStringList find(const QString &name) const;
    /// Adds a name the list does not hold yet (trends ignoring case, reports exactly).
    void add(const QString &name);
    void add(const QStringList &names);
    void remove(const QString &name) { m_names.removeOne(name); }
    void clear() { m_names.clear(); }

    /// The station part of a name: the text before its first "_" when that is not its first
    /// character; else empty.
    static QString stationPart(const QString &name);
    /// A name whose station part begins with "*".
    static bool isShared(const QString &name);
    /// "*" and the station number in at least three digits, "_" and the translated
    /// "Default trend".
    static QString defaultTrendName(int station);
    /// The station number in at least three digits, "_" and the default report's name; shared
    /// with "*" in front.
    static QString ownDefaultReportName(int station);

private:
    Kind m_kind;
    QStringList m_names;
};
