// Copyright (c) Vistrel developers
#include "analysis/analysisrequests.h"

#include "maps/numberedpicture.h"

#include <QByteArray>
#include <QDateTime>

namespace analysisrequests {

namespace {
// Builds the requests for a period's history and alarms, and lists the files that an analysis text
// names. Both requests write their moments in this one format, 14 digits with a 24-hour clock, and
// put the period before the tags or stations. The file list is made separately, from the raw text
// line by line.
const QString requestStampFormat = QStringLiteral("yyyyMMddhhmmss");
} // namespace

QByteArray historyRequest(const QDateTime &begin, const QDateTime &end, const QStringList &tags)
{
    QString text = begin.toString(requestStampFormat) + QLatin1Char(';') +
                   end.toString(requestStampFormat);
    for (const QString &tag : tags)
        text += QLatin1Char(';') + tag;
    return text.toLatin1();
}

QStringList alarmRequest(const QDateTime &begin, const QDateTime &end, const QStringList &stations)
{
    QStringList list{QLatin1String("BeginDate|") + begin.toString(requestStampFormat),
                     QLatin1String("EndDate|") + end.toString(requestStampFormat)};
    for (const QString &station : stations)
        list.append(QLatin1String("LokRef|") + station);
    return list;
}

QStringList referencedFiles(const QByteArray &bytes)
{
    static const QLatin1String extensions[] = {
        QLatin1String(".DVT"), QLatin1String(".DST"), QLatin1String(".DS"),
        QLatin1String(".BMP"), QLatin1String(".WMF"), QLatin1String(".EMF"),
        QLatin1String(".TXT"), QLatin1String(".HTML"), QLatin1String(".SVG"),
        QLatin1String(".TOF")};
    QStringList names;
    const QString text = QString::fromLatin1(bytes);
    for (QString line : text.split(QLatin1String("\r\n"))) {
        const QLatin1String *found = nullptr;
        // The first extension in the list's order decides, not the first in the line, and a line
        // gives at most one name.
        for (const QLatin1String &extension : extensions) {
            if (line.contains(extension, Qt::CaseInsensitive)) {
                found = &extension;
                break;
            }
        }
        if (!found)
            continue;
        const QLatin1String extension = *found;
        const int position = line.indexOf(extension, 0, Qt::CaseInsensitive);
        // Old and new extension both have four characters, so position still points at the
        // extension afterwards.
        if (extension == QLatin1String(".WMF") || extension == QLatin1String(".EMF"))
            line.replace(extension, QLatin1String(".SVG"), Qt::CaseInsensitive);
        // The search starts at index 1, so a line that begins with "Naam=" is kept, while one with
        // other text before it is skipped.
        if (extension == QLatin1String(".TOF") &&
            line.indexOf(QLatin1String("Naam="), 1, Qt::CaseInsensitive) > 0)
            continue;
        // The name runs from the last "=" to the end of the line: "x=map.wmf" reaches split() as
        // "MAP.SVG". Without a "=" the whole line counts, as -1 + 1 is 0.
        const int equals = line.lastIndexOf(QLatin1Char('='));
        if (equals > position)
            continue;
        const QString name = numberedpicture::split(line.mid(equals + 1).toUpper()).file;
        if (!names.contains(name, Qt::CaseInsensitive))
            names.append(name);
    }
    return names;
}

} // namespace analysisrequests
