// Copyright (c) Vistrel developers
#include "maps/mappicturefiles.h"

#include "maps/numberedpicture.h"

#include <QSet>


namespace {
// Turns picture fields into file names and collects the files a TOF text refers to. Each line goes
// through the same steps: find the deciding extension, turn drawings into .SVG, skip links to
// other pictures, cut out the name and drop repeats. The order of this array counts, since the
// first entry found anywhere in the line wins, not the leftmost one.
const char *const fileExtensions[] = {".DVT", ".DST", ".DS",   ".BMP", ".WMF",
                                      ".EMF", ".TXT", ".HTML", ".SVG", ".TOF"};

bool namesPictureToOpen(const QString &line)
{
    for (const char *key : {"Naam=", "ACTION="}) {
        if (line.indexOf(QLatin1String(key), 0, Qt::CaseInsensitive) > 0)
            return true;
    }
    return false;
}
} // namespace

QString mappicturefiles::pictureFile(const QString &field, bool upperCase)
{
    QString name = upperCase ? field.toUpper() : field;
    if (!name.contains(QLatin1Char('.')))
        name += QLatin1String(".TOF");
    return name;
}

QStringList mappicturefiles::referencedFiles(const QByteArray &picture)
{
    QStringList result;
    QSet<QString> seen; // upper case already
    // Lines end with CR LF; a picture written with bare line feeds is read the same way.
    const QList<QByteArray> lines = picture.split('\n');
    for (const QByteArray &bytes : lines) {
        QString line = QString::fromLatin1(bytes);
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        QLatin1String extension("");
        int position = -1;
        for (const char *candidate : fileExtensions) {
            position = line.indexOf(QLatin1String(candidate), 0, Qt::CaseInsensitive);
            if (position >= 0) {
                extension = QLatin1String(candidate);
                break;
            }
        }
        if (position < 0)
            continue;
        // Both extensions are as long as ".SVG", so position still holds for the test against "="
        // below.
        if (extension == QLatin1String(".WMF") || extension == QLatin1String(".EMF"))
            line.replace(extension, QLatin1String(".SVG"), Qt::CaseInsensitive);
        else if (extension == QLatin1String(".TOF") && namesPictureToOpen(line))
            continue;
        const int equals = line.lastIndexOf(QLatin1Char('='));
        // "File=pump.bmp" has "=" at 4 and the extension at 9, which gives "PUMP.BMP". "a.bmp=3"
        // has them at 5 and 1 and is skipped. Without "=" the index is -1 and the whole line is
        // the name.
        if (equals >= position)
            continue;
        const QString name = numberedpicture::split(line.mid(equals + 1).toUpper()).file.trimmed();
        if (!name.isEmpty() && !seen.contains(name)) {
            seen.insert(name);
            result.append(name);
        }
    }
    return result;
}
