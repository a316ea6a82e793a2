// Copyright (c) Vistrel developers
#include "stations/treereply.h"

#include "records/commandtexts.h"

#include <QRegularExpression>

namespace {

// Turns the semicolon-separated text of a reply into configuration names, station records, status
// tags and leftover lines. `parse` makes one forward pass through a single `TokenReader`, so the
// meaning of a token depends only on how many were read before it, and the order of the reads is
// the format itself. The line helpers below share no state with that pass; they split one leftover
// line each at "|".
constexpr int groupLineFields = 5;
constexpr int prefixedFolderCut = 5; // "S001_" and "G001_"
constexpr int numberedFolderCut = 4; // "001_"

// Codes of the station fields that the reply does not name: "L" and number × 10000 + code.
constexpr int historyCode = 22;
constexpr int stationCommunicationCode = 26;
constexpr int remoteCode = 27;
constexpr int connectionRequestCode = 12;

/// Reads the tokens from the front; a read past the end reads nothing.
class TokenReader
{
public:
    // Every read moves the one position forward, so dropping or adding a read shifts the meaning
    // of all tokens after it.
    explicit TokenReader(QStringList tokens)
        : m_tokens(std::move(tokens))
    {}

    bool atEnd() const { return m_next >= m_tokens.size(); }
    // An empty token still counts as read. Past the end `token` keeps its old value, which is why
    // `text` starts from an empty string.
    bool read(QString *token)
    {
        if (atEnd())
            return false;
        *token = m_tokens.at(m_next++);
        return true;
    }
    QString text()
    {
        QString token;
        read(&token);
        return token;
    }
    // A missing or non-numeric token gives 0, so a count that cannot be read simply skips its
    // list.
    int number() { return text().toInt(nullptr, 10); }
    QStringList rest() const { return m_tokens.mid(m_next); }

private:
    QStringList m_tokens;
    int m_next = 0;
};

QString computedFieldTag(int station, int code)
{
    // Widened before multiplying, since a large station number would overflow an int. Station 12
    // with code 26 gives "L120026".
    return QLatin1Char('L') +
           QString::number(qint64(station) * records::referencesPerStation + code);
}

bool isPictureFile(const QString &name)
{
    return name.endsWith(QLatin1String(".tof"), Qt::CaseInsensitive) ||
           name.endsWith(QLatin1String(".svg"), Qt::CaseInsensitive);
}

} // namespace

QString TreeReply::statusTagName(int station, const char *field)
{
    // Station 7 with "STAT" gives "COM.007.STAT"; station 1234 keeps all four digits.
    return QString::asprintf("COM.%03d.%s", station, field);
}

TreeReply TreeReply::parse(const QByteArray &payload)
{
    const int end = payload.indexOf('\0');
    // Without a zero byte `indexOf` returns -1 and the whole payload is taken.
    const QString text = QString::fromLatin1(payload.constData(), end < 0 ? payload.size() : end);
    TokenReader reader(text.split(QLatin1Char(';')));
    TreeReply reply;

    // A count larger than what is left reads nothing more, so the loops end with the tokens.
    if (!reader.atEnd()) {
        const int count = reader.number();
        for (int i = 0; i < count && !reader.atEnd(); ++i)
            reply.trendConfigurations.append(reader.text());
    }

    if (!reader.atEnd()) {
        const int count = reader.number();
        for (int i = 0; i < count && !reader.atEnd(); ++i) {
            StationEntry entry;
            entry.setName(reader.text());
            entry.setGroups(reader.text());
            entry.setNumber(reader.text());
            entry.setReferenceNumber(reader.number());
            entry.setLabel(reader.text());
            // Read in its own statement because C++ leaves the evaluation order of call arguments
            // open; two reads in one call could swap latitude and longitude.
            const double latitude = reader.text().toDouble();
            entry.setCoordinates(latitude, reader.text().toDouble());
            // Three lists follow, each led by its own count. They arrive in the order first,
            // third, second.
            for (int n = reader.number(); n > 0 && !reader.atEnd(); --n)
                entry.appendToFirstList(reader.text());
            for (int n = reader.number(); n > 0 && !reader.atEnd(); --n)
                entry.addToThirdList(reader.text());
            for (int n = reader.number(); n > 0 && !reader.atEnd(); --n)
                entry.appendToSecondList(reader.text());

            const int number = entry.numberValue();
            const auto subscribe = [&](const char *field, const char *key) {
                reply.statusTags.append({statusTagName(number, field), QLatin1String(key)});
            };
            QString token;
            // Tested with `read` rather than `text`, so a reply that breaks off here records
            // neither the field nor its tag, while an empty token records both.
            if (reader.read(&token)) {
                entry.setFieldTag(QStringLiteral("ALTVTOT"), token);
                subscribe("ALTVTOT", "ALTVTOT");
            }
            entry.setFourthNumber(reader.number());
            if (reader.read(&token)) {
                entry.setFieldTag(QStringLiteral("COMSTAT"), token);
                // The tag uses the field word "STAT" while the entry's key is "COMSTAT", hence the
                // two arguments.
                subscribe("STAT", "COMSTAT");
            }
            entry.setThirdNumber(reader.number());
            const struct
            {
                const char *field;
                int code;
            } computed[] = {{"HIST", historyCode},
                            {"STCOM", stationCommunicationCode},
                            {"RM", remoteCode},
                            {"AVB", connectionRequestCode}};
            // These four tags are worked out from the station number and consume no tokens.
            for (const auto &field : computed) {
                entry.setFieldTag(QLatin1String(field.field), computedFieldTag(number, field.code));
                subscribe(field.field, field.field);
            }
            entry.setFifthNumber(reader.number());
            // The status tags were appended above, also for a record dropped here, so `statusTags`
            // cannot be matched to `stations` by index.
            if (!entry.number().isEmpty())
                reply.stations.append(entry);
        }
    }

    if (!reader.atEnd()) {
        const int count = reader.number();
        for (int i = 0; i < count && !reader.atEnd(); ++i)
            reply.reportConfigurations.append(reader.text());
    }
    reply.lines = reader.rest();
    return reply;
}

// "~!|7|Night|2|1" gives id 7, name "Night", parent 2 and account type 1. Field 0 is not checked
// here, further fields are ignored, and `group` stays untouched on false.
bool TreeReply::parseGroupLine(const QString &line, GroupLine *group)
{
    const QStringList fields = line.split(QLatin1Char('|'));
    if (fields.size() < groupLineFields)
        return false;
    group->id = fields.at(1).toInt(nullptr, 10);
    group->name = fields.at(2);
    group->parentId = fields.at(3).toInt(nullptr, 10);
    group->accountType = fields.at(4).toInt(nullptr, 10);
    return true;
}

// "S001_Plant|012|003_main.tof" gives the folder "Plant", station "012" and file "main.tof".
TreeReply::PicturePath TreeReply::parsePicturePath(const QString &line)
{
    // At least one character must follow the underscore, so a bare "S001_" matches nothing and
    // stays a folder under its full name.
    static const QRegularExpression prefixed(QStringLiteral("\\A[sSgG]\\d{3}_.+\\z"));
    static const QRegularExpression numbered(QStringLiteral("\\A\\d{3}_.+\\z"));
    static const QRegularExpression station(QStringLiteral("\\A\\d{3}\\z"));

    PicturePath path;
    const QStringList parts = line.split(QLatin1Char('|'));
    for (const QString &part : parts) {
        if (part.isEmpty())
            continue;
        QString name = part;
        if (prefixed.match(part).hasMatch()) {
            name = part.mid(prefixedFolderCut);
        } else if (numbered.match(part).hasMatch()) {
            name = part.mid(numberedFolderCut);
        } else if (station.match(part).hasMatch()) {
            path.station = part;
            continue;
        }
        // Tested after the prefix is cut, so the file name is stored without it. Parts behind the
        // first picture file are ignored.
        if (isPictureFile(name)) {
            path.file = name;
            return path;
        }
        path.folders.append(name);
    }
    return path;
}

QString TreeReply::PicturePath::title() const
{
    int at = file.indexOf(QLatin1String(".tof"));
    if (at < 0)
        at = file.indexOf(QLatin1String(".svg"));
    // A name that starts with the extension has no title.
    return at > 0 ? file.left(at) : QString();
}
