// Copyright (c) Vistrel developers
// The tag store's answers, pushes, references and the update lists of objects and windows.
#include "data/dbmemory.h"

#include <QVarLengthArray>
#include <QVector>

#include <algorithm>
#include <optional>

namespace {

const QChar fieldSeparator = QLatin1Char('|');
// Pushed changes taken through `prefetchPushes` at once.
constexpr int pushGroup = 16;

// The fields of one "|"-separated list item, as views into it: reading them allocates
// nothing. Missing trailing fields are null and fields after the expected ones are ignored.
template<int Count>
struct ItemFields
{
    explicit ItemFields(const QString &item)
    {
        const QStringView text(item);
        qsizetype start = 0;
        for (int i = 0; i < Count; ++i) {
            const qsizetype end = text.indexOf(fieldSeparator, start);
            if (end < 0) {
                fields[i] = text.mid(start);
                break;
            }
            fields[i] = text.mid(start, end - start);
            start = end + 1;
        }
    }
    QStringView fields[Count];
};

bool isReferenceCharacter(QChar c)
{
    const ushort code = c.unicode();
    return (code >= 'a' && code <= 'z') || (code >= 'A' && code <= 'Z') ||
           (code >= '0' && code <= '9') || code == '#' || code == '_' || code == '.';
}

// The name after the "@" at `at`, and where the scan goes on: at the character that ended it.
QString referenceAt(const QString &text, int at, int *end)
{
    int position = at + 1;
    while (position < text.size() && isReferenceCharacter(text.at(position)))
        ++position;
    *end = position;
    return text.mid(at + 1, position - at - 1);
}

QString withoutHistoryMark(const QString &tag)
{
    return tag.startsWith(QLatin1Char('#')) ? tag.mid(1) : tag;
}

} // namespace

QString DBMemory::resolveTagName(const QString &name)
{
    return m_tags.resolveTagName(name, m_user.id());
}

void DBMemory::processSubscription(const QString &tag, const QString &tagRef, const QString &value)
{
    if (tag.isEmpty())
        return;
    TagEntry entry = m_tags.entry(tag);
    if (tag.startsWith(QLatin1Char('#')))
        entry.setHistoryValue(value);
    else
        entry.setActualValue(value);
    entry.setTagRef(tagRef);
    m_tags.insert(tag, entry);
    if (!tagRef.isEmpty() && !m_tags.hasTagRef(tagRef))
        m_tags.setNamesOfRef(tagRef, withoutHistoryMark(tag));
}

void DBMemory::processSubscription(const QStringList &subscription)
{
    const UpdateNotifier::Gathering gathering(m_notifier);
    QMap<QString, TagEntry> stationTags;

    for (const QString &item : subscription) {
        const ItemFields<3> fields(item);
        const QString tag = fields.fields[0].toString();
        const QString ref = fields.fields[1].toString();
        const QString value = fields.fields[2].toString();
        if (tag.isEmpty())
            continue;
        TagEntry entry = m_tags.entry(tag);
        bool changed = false;
        const bool history = tag.startsWith(QLatin1Char('#'));
        if (history ? entry.historyValue() != value : entry.actualValue() != value) {
            if (history)
                entry.setHistoryValue(value);
            else
                entry.setActualValue(value);
            changed = true;
        }
        entry.setTagRef(ref);
        const int dots = tag.count(QLatin1Char('.'));
        // The server names a reference after the tag when it does not know the tag.
        if (tag == ref && dots >= 2) {
            entry.setValid(false);
            changed = true;
        }
        // Made here, where the answer is read anyway, rather than on the tag's first push. The
        // store writes the texts into the entry's own where they fit.
        entry.makeRoomForValues();
        if (dots == 1)
            stationTags.insert(tag, entry);
        m_tags.insert(tag, entry);

        const QString name = history ? tag.mid(1) : tag;
        if (name.isEmpty())
            continue;
        if (name.count(QLatin1Char('.')) != 1 && !ref.isEmpty() && !m_tags.hasTagRef(ref))
            m_tags.setNamesOfRef(ref, name);
        if (!changed || !m_targetListener)
            continue;
        const QVector<TagTarget *> targets = m_itemRegistrations.targets(name);
        if (!targets.isEmpty())
            m_targetListener->tagAnswered(targets);
    }

    // Station tags ("12.NAAM") are also kept under their server reference ("L120001"), so
    // that pushes for the reference reach both names, and the station learns the tag.
    for (auto it = stationTags.cbegin(); it != stationTags.cend(); ++it) {
        const QString &tag = it.key();
        const QString &ref = it->tagRef();
        if (ref.isEmpty())
            continue;
        if (m_tags.hasTagRef(ref)) {
            const QString names = m_tags.namesOfRef(ref);
            if (!names.split(fieldSeparator).contains(tag))
                m_tags.setNamesOfRef(ref, names + fieldSeparator + tag);
            continue;
        }
        if (m_tags.contains(ref))
            continue;
        m_tags.setNamesOfRef(ref, ref + fieldSeparator + tag);
        m_tags.insert(ref, it.value());
        const QStringList parts = tag.split(QLatin1Char('.'));
        const int number = parts.value(0).toInt();
        const auto station = m_stationEntries.find(QString::number(number));
        if (parts.size() == 2 && number > 0 && station != m_stationEntries.end())
            station->setFieldTag(parts.at(1), ref);
        tellTargets(m_itemRegistrations.find(tag));
    }

    if (m_targetListener)
        m_targetListener->answerDone();
}

void DBMemory::updateTags(const QStringList &tags)
{
    const UpdateNotifier::Gathering gathering(m_notifier);
    const TagRoutes::Pin pin(m_routes);
    const TagRoutes::Route *routes[pushGroup];
    for (int first = 0; first < tags.size(); first += pushGroup) {
        const int count = std::min(pushGroup, tags.size() - first);
        prefetchPushes(tags, first, count, routes);
        // Each route is looked up once, while its group is fetched. The routes hold until a
        // change alters one; the later changes of the group then look theirs up again.
        const quint64 generation = m_routes.generation();
        for (int k = 0; k < count; ++k) {
            const auto found =
                m_routes.generation() == generation ? std::make_optional(routes[k]) : std::nullopt;
            applyPush(tags.at(first + k), found);
        }
    }
}

void DBMemory::applyPush(const QString &item, std::optional<const TagRoutes::Route *> found)
{
    const ItemFields<4> fields(item);
    const QStringView raw = fields.fields[1];
    const QStringView actual = fields.fields[2];
    const QStringView history = fields.fields[3];
    // A reference the store does not know changes nothing: no route, not even for "".
    const TagRoutes::Route *route = found ? *found : m_routes.find(fields.fields[0]);
    if (!route)
        return;
    const QVector<QString> &names = route->names();
    const int size = route->size();
    const quint64 generation = m_routes.generation();
    for (int i = 0; i < size; ++i) {
        // Evaluating may change names, entries or registrations; the route then no longer
        // holds, and the rest goes by name.
        if (m_routes.generation() != generation) {
            applyPushByName(names.at(i), actual, raw, history);
            continue;
        }
        const TagRoutes::Stop &stop = route->stop(i);
        if (!stop.entry)
            continue;
        stop.entry->writeValues(actual, raw, history);
        tellTargets(stop.objects);
        if (m_routes.generation() != generation)
            tellWindows(names.at(i), m_widgetRegistrations.find(names.at(i)), actual.toString());
        else if (const TagRoutes::Windows *windows = route->stop(i).windows)
            tellWindows(names.at(i), windows, actual.toString());
    }
}

void DBMemory::applyPushByName(const QString &name, QStringView actual, QStringView raw,
                               QStringView history)
{
    TagEntry *entry = name.isEmpty() ? nullptr : m_tags.find(name);
    if (!entry)
        return;
    entry->writeValues(actual, raw, history);
    notify(name, actual.toString());
}

// A change reads a chain of places that depend on one another and lie scattered over memory
// when many tags are held: the route, then the entry with its value texts and the registered
// targets. Taking a group of changes through the chain one step at a time lets their reads
// overlap instead of queueing one behind the other. Each step is a loop of its own with little
// else in it: a prefetch that first waits for the page tables holds up the instructions behind
// it, so the group's prefetches of one step must lie close together to be under way at once.
void DBMemory::prefetchPushes(const QStringList &items, int first, int count,
                              const TagRoutes::Route **routes)
{
    QStringView refs[pushGroup];
    uint hashes[pushGroup];
    for (int k = 0; k < count; ++k) {
        refs[k] = ItemFields<1>(items.at(first + k)).fields[0];
        hashes[k] = m_routes.hashOf(refs[k]);
    }
    for (int k = 0; k < count; ++k)
        m_routes.prefetchRoute(hashes[k]);
    for (int k = 0; k < count; ++k)
        routes[k] = m_routes.find(refs[k], hashes[k]);
    for (int k = 0; k < count; ++k) {
        if (!routes[k])
            continue;
        const TagRoutes::Stop &stop = routes[k]->stop(0);
        prefetch(stop.entry);
        prefetch(stop.objects);
    }
    for (int k = 0; k < count; ++k) {
        if (routes[k] && routes[k]->stop(0).entry)
            routes[k]->stop(0).entry->prefetchValues();
    }
    if (!m_targetListener)
        return;
    for (int k = 0; k < count; ++k) {
        if (routes[k] && routes[k]->stop(0).objects)
            m_targetListener->prefetchTargets(*routes[k]->stop(0).objects);
    }
}

void DBMemory::updateTagRef(const QString &tagRef, const QString &tagRaw, const QString &tagAct,
                            const QString &tagHgr)
{
    TagEntry *entry = m_tags.find(tagRef);
    if (!entry)
        return;
    entry->setValues(tagAct, tagRaw, tagHgr);
    const UpdateNotifier::Gathering gathering(m_notifier);
    notify(tagRef, tagAct);
}

void DBMemory::notify(const QString &tag, const QString &actualValue)
{
    tellTargets(m_itemRegistrations.find(tag));
    tellWindows(tag, m_widgetRegistrations.find(tag), actualValue);
}

void DBMemory::tellTargets(const TagRoutes::Objects *targets)
{
    if (targets && !targets->isEmpty() && m_targetListener)
        m_targetListener->tagChanged(*targets);
}

void DBMemory::tellWindows(const QString &tag, const TagRoutes::Windows *windows,
                           const QString &actualValue)
{
    if (!windows)
        return;
    // Only posts: nothing here changes the registrations.
    for (auto it = windows->crbegin(); it != windows->crend(); ++it)
        m_notifier.tagChanged(*it, tag, actualValue);
}

bool DBMemory::releaseTag(QString &tag, QString &tagRef)
{
    QString value;
    return releaseTagWithValue(tag, tagRef, value);
}

bool DBMemory::releaseTagWithValue(QString &tag, QString &tagRef, QString &value)
{
    if (tag.startsWith(QLatin1Char('@')))
        tag.remove(0, 1);
    if (!m_tags.release(tag, tagRef, &value))
        return false;
    stopWatching(m_itemRegistrations.removeTag(tag));
    stopWatching(m_widgetRegistrations.removeTag(tag));
    return true;
}

bool DBMemory::expandTagReferencesInLines(const QByteArray &source, QByteArray &out)
{
    const QString crlf = QStringLiteral("\r\n");
    const QStringList lines = QString::fromLatin1(source).split(crlf);
    for (const QString &line : lines) {
        QString expanded;
        int done = 0;
        for (int at = line.indexOf(QLatin1Char('@')); at >= 0;
             at = line.indexOf(QLatin1Char('@'), done)) {
            expanded += line.midRef(done, at - done);
            const QString resolved = resolveTagName(referenceAt(line, at, &done));
            expanded += QLatin1Char('@') + resolved;
            addTagReference(resolved);
        }
        expanded += line.midRef(done);
        out += expanded.toLatin1();
        out += crlf.toLatin1();
    }
    return true;
}

bool DBMemory::registerTargetExpression(const QString &context, const QString &expression,
                                        TagTarget *target)
{
    if (!target)
        return false;
    bool added = false;
    for (int at = expression.indexOf(QLatin1Char('@')); at >= 0;) {
        int end = 0;
        const QString name = referenceAt(expression, at, &end);
        if (!name.isEmpty() && m_itemRegistrations.add(context, name, target))
            added = true;
        at = expression.indexOf(QLatin1Char('@'), end);
    }
    return added;
}

bool DBMemory::registerTargetTags(const QString &context, TagTarget *target,
                                  const QStringList &tags)
{
    if (!target)
        return false;
    bool added = false;
    for (const QString &tag : tags) {
        if (m_itemRegistrations.add(context, tag, target))
            added = true;
    }
    return added;
}

void DBMemory::registerWidgetTags(const QString &context, QObject *window, const QStringList &tags)
{
    if (!window)
        return;
    for (const QString &tag : tags) {
        if (!m_widgetRegistrations.add(context, tag, window) || m_windowWatches.contains(window))
            continue;
        m_windowWatches.insert(window, connect(window, &QObject::destroyed, this,
                                               [this, window] { windowDestroyed(window); }));
    }
}

void DBMemory::removeItemFromUpdateList(const QString &context)
{
    stopWatching(m_itemRegistrations.removeContext(context));
}

void DBMemory::removeWidgetFromUpdateList(const QString &context)
{
    stopWatching(m_widgetRegistrations.removeContext(context));
}

void DBMemory::clearItemUpdateList()
{
    stopWatching(m_itemRegistrations.clearByTag());
}

void DBMemory::clearItemTagMap()
{
    stopWatching(m_itemRegistrations.clearByContext());
}

void DBMemory::clearWidgetUpdateList()
{
    stopWatching(m_widgetRegistrations.clearByTag());
}

void DBMemory::clearWidgetTagMap()
{
    stopWatching(m_widgetRegistrations.clearByContext());
}

QVector<TagTarget *> DBMemory::targetsForTag(const QString &tag) const
{
    QVector<TagTarget *> targets = m_itemRegistrations.targets(tag);
    std::reverse(targets.begin(), targets.end());
    return targets;
}

QVector<QObject *> DBMemory::windowsForTag(const QString &tag) const
{
    QVector<QObject *> windows = m_widgetRegistrations.targets(tag);
    std::reverse(windows.begin(), windows.end());
    return windows;
}

void DBMemory::windowDestroyed(QObject *window)
{
    m_widgetRegistrations.removeTarget(window);
    m_windowWatches.remove(window);
}

void DBMemory::stopWatching(const QVector<TagTarget *> &targets)
{
    if (!targets.isEmpty() && m_targetListener)
        m_targetListener->targetsReleased(targets);
}

void DBMemory::stopWatching(const QVector<QObject *> &windows)
{
    for (QObject *window : windows)
        disconnect(m_windowWatches.take(window));
}
