// Copyright (c) Vistrel developers
#include "analysis/design/analysisfilenames.h"

#include <QCoreApplication>

namespace {
const QLatin1String storedFolder("stored\\");
const QLatin1String analysisExtension(".ana");
const QLatin1String groupSeparatorInName("{}");

// A backslash at position 0 does not count as a folder separator, so such a text comes back whole.
QString afterLastBackslash(const QString &text)
{
    const int slash = text.lastIndexOf(QLatin1Char('\\'));
    return slash >= 1 ? text.mid(slash + 1) : text;
}

// A dot at position 0 does not count either: ".ana" stays ".ana" instead of becoming empty.
QString beforeLastDot(const QString &text)
{
    const int dot = text.lastIndexOf(QLatin1Char('.'));
    return dot >= 1 ? text.left(dot) : text;
}
} // namespace

namespace analysisfilenames {

// The text depends on the installed translator; without a match for the "AnalyseLoad" context it
// is the plain "Main".
QString mainGroup()
{
    return QCoreApplication::translate("AnalyseLoad", "Main");
}

QString compose(const QString &group, QString name)
{
    // Only the name is cut at a "."; cut in the group the file lost its name and was saved
    // over another analysis.
    const int dot = name.indexOf(QLatin1Char('.'));
    if (dot > 0)
        name.truncate(dot);
    return storedFolder + (group.isEmpty() ? name : group + QLatin1Char('_') + name)
           + analysisExtension;
}

// Only the group levels are rewritten, the "_" before the name stays:
// "stored\North{}Pumps_Flow.ana" gives "North|Pumps_Flow".
QString displayName(const QString &fileName)
{
    return beforeLastDot(afterLastBackslash(fileName)).replace(groupSeparatorInName,
                                                               QLatin1String("|"));
}

void split(const QString &fileName, QString &group, QString &name)
{
    const QString base = afterLastBackslash(fileName);
    // The first "_" ends the group, so a name may hold further ones but a group may not:
    // "North{}Pumps_Flow_2.ana" splits into "North|Pumps" and "Flow_2". A leading "_" belongs to
    // the name.
    const int underscore = base.indexOf(QLatin1Char('_'));
    group.clear();
    if (underscore >= 1) {
        group = base.left(underscore);
        name = base.mid(underscore + 1);
    } else {
        name = base;
    }
    name = beforeLastDot(name);
    if (group.isEmpty())
        group = mainGroup();
    group.replace(groupSeparatorInName, QLatin1String("|"));
}

// Folder and extension are both compared without regard to case.
bool isStoredAnalysis(const QString &name)
{
    return name.startsWith(storedFolder, Qt::CaseInsensitive)
           && name.endsWith(analysisExtension, Qt::CaseInsensitive);
}

} // namespace analysisfilenames
