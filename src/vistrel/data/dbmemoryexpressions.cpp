// Copyright (c) Vistrel developers
// Tag references in texts and the evaluation of picture expressions.
#include "data/dbmemory.h"

#include "data/expressionengine.h"
#include "data/expressiontemplate.h"

namespace {

const QChar referenceMark = QLatin1Char('@');
const QChar historyMark = QLatin1Char('#');

// Names in texts written for any station also take "$" (a tag's text form).
bool isExpandedNameCharacter(QChar c)
{
    return ExpressionTemplate::isNameCharacter(c) || c == QLatin1Char('$');
}

bool isLocalName(const QString &name)
{
    return name.startsWith(QLatin1String("LOCAL."), Qt::CaseInsensitive);
}

void replaceFirst(QString &name, QLatin1String from, const QString &to, Qt::CaseSensitivity cs)
{
    const int at = name.indexOf(from, 0, cs);
    if (at >= 0)
        name.replace(at, from.size(), to);
}

// Where "USER" starts in the name in any case, or -1. Names are ASCII nearly always, and for
// them the case-insensitive search is a plain comparison; others take the full search.
int userMarkIn(const QString &name, QLatin1String userMark)
{
    const QChar *const characters = name.constData();
    const int size = name.size();
    constexpr ushort asciiEnd = 0x80;
    constexpr ushort lowerCaseBit = 0x20;
    for (int i = 0; i < size; ++i) {
        if (characters[i].unicode() >= asciiEnd)
            return name.indexOf(userMark, 0, Qt::CaseInsensitive);
    }
    for (int at = 0; at + userMark.size() <= size; ++at) {
        int matched = 0;
        while (matched < userMark.size() &&
               (characters[at + matched].unicode() | lowerCaseBit) ==
                   (ushort(uchar(userMark.at(matched).toLatin1())) | lowerCaseBit))
            ++matched;
        if (matched == userMark.size())
            return at;
    }
    return -1;
}

// "USER" in a name stands for the logged-on user, "U" and the number.
void replaceUserMark(QString &name, int userId)
{
    const QLatin1String userMark("USER");
    const int at = userMarkIn(name, userMark);
    if (at >= 0)
        name.replace(at, userMark.size(), QLatin1Char('U') + QString::number(userId));
}

// The end of a text lists a system tag only when it is one of the day tags a window follows.
bool listedAtTheEnd(const QString &name)
{
    if (!name.startsWith(QLatin1String("SYSTEM"), Qt::CaseInsensitive))
        return true;
    return name.contains(QLatin1String(".DG")) || name.contains(QLatin1String(".DATUM")) ||
           name.contains(QLatin1String(".TIJD"));
}

} // namespace

QString DBMemory::expandTagReferences(const QString &text, const QString &station,
                                      const QString &instance, QStringList *names)
{
    if (!names)
        return completeReferences(text, station, instance, nullptr, nullptr);
    QStringList taken;
    const QString expanded = completeReferences(text, station, instance, &taken, names);
    for (const QString &name : qAsConst(taken))
        addTag(name);
    return expanded;
}

QString DBMemory::completeTagReferences(const QString &text, const QString &station,
                                        const QString &instance, QStringList &taken,
                                        QStringList &listed) const
{
    return completeReferences(text, station, instance, &taken, &listed);
}

QString DBMemory::completeReferences(const QString &text, const QString &station,
                                     const QString &instance, QStringList *taken,
                                     QStringList *listed) const
{
    // Most texts of a picture name no tag at all.
    int at = text.indexOf(referenceMark);
    if (at < 0)
        return text;
    const QLatin1String placeholder("XXX");
    QString expanded;
    expanded.reserve(text.size() + station.size());
    const int size = text.size();
    int from = 0;
    // Whole runs of text and names are copied at once: a picture holds tens of thousands.
    for (; at >= 0; at = text.indexOf(referenceMark, from)) {
        expanded.append(QStringRef(&text, from, at - from));
        QString name;
        int end = at + 1;
        int run = end;
        for (; end < size; ++end) {
            const QChar c = text.at(end);
            if (c == referenceMark) { // "@A@B" names AB
                name.append(QStringRef(&text, run, end - run));
                run = end + 1;
            } else if (!isExpandedNameCharacter(c)) {
                break;
            }
        }
        name.append(QStringRef(&text, run, end - run));
        replaceUserMark(name, m_user.id());
        if (end == size) {
            // A reference that ends the text is completed in its own order.
            if (name.isEmpty())
                return expanded;
            replaceFirst(name, placeholder, station, Qt::CaseInsensitive);
            if (isLocalName(name))
                name += QLatin1Char('.') + instance;
            if (taken) {
                taken->append(name);
                if (listedAtTheEnd(name))
                    listed->append(name);
            }
            expanded += referenceMark + name;
            return expanded;
        }
        if (isLocalName(name))
            name += QLatin1Char('.') + instance;
        if (name.contains(placeholder.at(0)))
            name.replace(placeholder, station);
        if (taken) {
            taken->append(name);
            listed->append(name);
        }
        expanded += referenceMark;
        expanded += name;
        expanded += text.at(end);
        from = end + 1;
    }
    expanded.append(QStringRef(&text, from, size - from));
    return expanded;
}

const TagEntry *DBMemory::findTagValue(const QString &name, bool *history) const
{
    QString tag = name.startsWith(referenceMark) ? name.mid(1) : name;
    *history = tag.startsWith(historyMark);
    if (*history)
        tag.remove(0, 1);
    const TagEntry *entry = m_tags.find(tag);
    // A history value subscribed on its own lives under its "#" name.
    if (*history && !entry)
        entry = m_tags.find(historyMark + tag);
    return entry;
}

QString DBMemory::getTagValue(const QString &name, bool *valid) const
{
    bool history = false;
    const TagEntry *entry = findTagValue(name, &history);
    if (!entry) {
        if (valid)
            *valid = false;
        return QStringLiteral("No data");
    }
    if (valid)
        *valid = entry->valid();
    return history ? entry->historyValue() : entry->actualValue();
}

QString DBMemory::evaluateExpression(const QString &expression, int mode, bool *error)
{
    // Nothing below prepares another expression: the kept one stays without a count taken.
    ExpressionEngine::Prepared *const prepared = m_expressions->prepare(expression).get();
    // Entries keep their place until a name comes or goes, which changes the routes'
    // generation: until then the entries found last time still hold the references' values.
    if (prepared->foundMark != m_routes.generation()) {
        const QStringList &names = prepared->expression().references();
        prepared->found.resize(size_t(names.size()));
        for (int i = 0; i < names.size(); ++i) {
            ExpressionEngine::Prepared::Found &found = prepared->found[size_t(i)];
            found.entry = findTagValue(names.at(i), &found.history);
        }
        prepared->foundMark = m_routes.generation();
    }
    bool failed = false;
    const auto valueOf = [&failed](const ExpressionEngine::Prepared::Found &found) {
        if (!found.entry) {
            failed = true;
            return QStringLiteral("No data");
        }
        failed = failed || !found.entry->valid();
        const QString &value =
            found.history ? found.entry->historyValue() : found.entry->actualValue();
        return value.isEmpty() ? QStringLiteral("0") : value;
    };
    const auto finish = [&](const QString &result) {
        if (error)
            *error = failed;
        return result;
    };
    ExpressionEngine::Result result;
    // Most picture expressions are one tag, evaluated at every tick: no list, no call.
    if (mode != 1 && prepared->found.size() == 1 && m_expressions->isBareReference(*prepared)) {
        result = {ExpressionEngine::Status::Done,
                  ExpressionEngine::bareValueText(valueOf(prepared->found.front()))};
    } else {
        QStringList values;
        values.reserve(int(prepared->found.size()));
        for (const ExpressionEngine::Prepared::Found &found : prepared->found)
            values.append(valueOf(found));
        if (mode == 1)
            return finish(prepared->expression().substitute(values));
        result = m_expressions->run(*prepared, values);
    }
    if (result.status != ExpressionEngine::Status::Done) {
        failed = true;
        return finish(QStringLiteral("0"));
    }
    // A script may also report a syntax error of its own, from a text it builds and runs.
    if (result.text.contains(QLatin1String("SyntaxError"))) {
        failed = true;
        return finish(QStringLiteral("0"));
    }
    if (result.text.contains(QLatin1String("NaN")))
        return finish(QStringLiteral("0"));
    return finish(result.text);
}
