// Copyright (c) Vistrel developers
#include "trend/trendsamplestore.h"

#include "core/prefetch.h"
#include "quality/localstamps.h"
#include "trend/logging.h"
#include "trend/textnumber.h"
#include "trend/trendsample.h"

#include <QDate>
#include <QDateTime>
#include <QHash>

#include <algorithm>
#include <limits>
#include <map>
#include <vector>

namespace {

constexpr qint64 msPerSecond = 1000;
constexpr qint64 msPerHour = 3600 * msPerSecond;
constexpr qint64 msPerDay = 24 * msPerHour;
// Local time lies at most 14 hours ahead of UTC and 12 behind, and a day can last 25 hours:
// every instant of a local day lies within this window from its midnight counted as UTC.
constexpr qint64 mostAhead = 14 * msPerHour;
// The parts add up to 51 hours, or 183,600,000 ms, so an offset from the start of the window fits
// the 32 bits that an entry has for it.
constexpr qint64 windowLength = mostAhead + msPerDay + msPerHour + 12 * msPerHour;
constexpr int secondsPerDay = 86400;
constexpr int bitsPerWord = 64;
// Rounded up so that a last partial word would still count; 86,400 seconds fill 1,350 words
// exactly, and second 86,399 is bit 63 of word 1,349.
constexpr int wordsPerDay = (secondsPerDay + bitsPerWord - 1) / bitsPerWord;
// Up to this many samples a day finds a second by looking at each; beyond, in a bit index of the
// day, whose 10,800 bytes would outweigh the samples of a sparse day.
constexpr size_t sparseDay = 64;
// Together with keyMonth this takes a key apart: 20240315 / 10000 is 2024, 20240315 / 100 % 100 is
// 3 and 20240315 % 100 is 15.
constexpr int keyYear = 10000;
constexpr int keyMonth = 100;
constexpr int secondsPerMinute = 60;
constexpr int secondsPerHour = 3600;
constexpr int clockHour = 10000; // hhmmss as a number
constexpr int clockMinute = 100;
// Tables of flag and correction texts stay small: validation data repeats a few combinations.
constexpr quint32 mostExtras = std::numeric_limits<quint32>::max();
// Stands between the fields of a key in the text table; without it the limits "1" and "23" would
// give the same key as "12" and "3".
constexpr QChar extrasSeparator(0x1f);

} // namespace

// Drawing asks for the extremes of long runs of a day; a summary per block answers for whole
// blocks.
constexpr int summaryBlock = 32;
// The cached order has three states: this one, 0 for out of order and 1 for in order.
constexpr int orderUnknown = -1;

// A first smallest or largest plotted value: where it is stored, and its stamp from the day's
// base.
struct FoundExtreme
{
    float value;
    int position;
    quint32 offsetMs;
};

// The block keeps the stamps of its extremes too: drawing a long run then reads none of its
// entries but those at its ends, instead of a cache miss for each extreme.
struct ExtremesBlock
{
    FoundExtreme smallest;
    FoundExtreme largest;
};

// Stamps are kept as 32-bit offsets from baseMs. The zone offsets are looked up once, when the day
// is made, so turning a stamp into a wall-clock second afterwards is plain arithmetic.
struct TrendSampleStore::Day
{
    explicit Day(int key);
    qint64 msecs(const Entry &entry) const { return baseMs + entry.offsetMs; }
    int secondOfDay(qint64 msecs) const;
    bool holdsSecond(int second) const;
    /// Stores an entry of that wall-clock second in front of the others.
    void add(const Entry &entry, int second);
    // The second must lie in 0 to 86,399 and the bit index must be allocated already; add() calls
    // this only once it is.
    void markSecond(int second)
    {
        seconds[second / bitsPerWord] |= quint64(1) << (second % bitsPerWord);
    }
    /// Drops what drawing derived from the entries; every change of them calls it.
    void changed()
    {
        // A stale "in order" would let lowerBound() bisect a day whose newest entry broke the
        // order.
        timeOrdered = orderUnknown;
        // Emptiness is the sign by which extremes() knows that it has to build the summaries
        // again.
        blocks.clear();
    }

    qint64 wallMidnightMs = 0; ///< the local midnight counted as if it were UTC
    qint64 baseMs = 0;         ///< the earliest instant of the day's window
    // The largest value stands for "no change": every instant then takes offsetBeforeMs, and
    // secondsInOrder() recognises such a day by it.
    qint64 changeMs = std::numeric_limits<qint64>::max(); ///< where the zone offset changes
    qint64 offsetBeforeMs = 0;
    qint64 offsetAfterMs = 0;
    std::vector<Entry> entries; ///< earliest stored first: the day's front is the back
    /// A bit per wall-clock second that holds a sample, once the day holds more than a few.
    std::vector<quint64> seconds;
    // Derived for drawing when first asked, dropped on every change.
    mutable int timeOrdered = orderUnknown;
    // Block b covers positions b * 32 to b * 32 + 31. Entries after the last whole block have no
    // summary and are read one by one.
    mutable std::vector<ExtremesBlock> blocks;
};

struct TrendSampleStore::Extras
{
    TrendSample texts; ///< the flag and correction texts; stamp, time and value unused
    // Parsed once by intern(), so that drawing reads a number instead of a text. It is read only
    // where the corrected text is not empty.
    float corrected = 0.0F;
    bool valid = true;
};

namespace {

// Decides whether a sample gets an entry in the text table. A new text field has to be added here,
// in copyTexts() and in the key that intern() builds; otherwise it is dropped, or samples that
// differ only in it share one entry.
bool holdsTexts(const TrendSample &sample)
{
    return !sample.belowMin.isEmpty() || !sample.aboveMax.isEmpty() ||
           !sample.positiveDelta.isEmpty() || !sample.negativeDelta.isEmpty() ||
           !sample.correctedValue.isEmpty() || !sample.correctionStamp.isNull() ||
           !sample.correctedBy.isEmpty() || !sample.correctionOperation.isEmpty() ||
           !sample.comment.isEmpty();
}

void copyTexts(const TrendSample &from, TrendSample &to)
{
    to.belowMin = from.belowMin;
    to.aboveMax = from.aboveMax;
    to.positiveDelta = from.positiveDelta;
    to.negativeDelta = from.negativeDelta;
    to.correctedValue = from.correctedValue;
    to.correctionStamp = from.correctionStamp;
    to.correctedBy = from.correctedBy;
    to.correctionOperation = from.correctionOperation;
    to.comment = from.comment;
}

} // namespace

struct TrendSampleStore::Data : public QSharedData
{
    // Creates the entry at index 0, which is valid and has no correction, so lookups for samples
    // without texts need no special case.
    Data()
        : extras(1)
    {}
    // The remembered last day is left out on purpose: its pointer leads into the other object's
    // map, and a write through it would change the samples of the store copied from.
    Data(const Data &other)
        : QSharedData(other)
        , days(other.days)
        , extras(other.extras)
        , extrasIndex(other.extrasIndex)
        , size(other.size)
    {}
    Data &operator=(const Data &) = delete;

    // Finds the day or creates an empty one. Callers may therefore leave a day without entries
    // behind, which the reading methods have to pass over.
    Day &day(int key)
    {
        // The pointer outlives later insertions because a std::map does not move its elements;
        // only erasing the day ends it.
        if (lastDay && lastKey == key)
            return *lastDay;
        auto found = days.find(key);
        if (found == days.end())
            found = days.emplace(key, Day(key)).first;
        lastKey = key;
        lastDay = &found->second;
        return *lastDay;
    }
    // A day without entries counts as absent. Such days arise when reserve() runs ahead of the
    // samples or insertFrontIfNew() turns down the first sample of a day.
    const Day *findDay(int key) const
    {
        const auto found = days.find(key);
        return found == days.end() || found->second.entries.empty() ? nullptr : &found->second;
    }
    // Has to run before a day is erased, or day() could hand out a pointer to the erased element.
    void forgetLastDay() { lastDay = nullptr; }
    /// The index of a sample's texts in the table; added when new.
    quint32 intern(const TrendSample &texts);

    std::map<int, Day> days;
    // Entries refer to this table by index, and it only grows: removing a day or replacing a
    // comment leaves the old texts in place, so indexes already given out keep their meaning until
    // the store is cleared or assigned to.
    std::vector<Extras> extras; ///< index 0: no texts
    QHash<QString, quint32> extrasIndex;
    int size = 0;
    // The day the last insertion went to: answers arrive a day at a time.
    int lastKey = 0;
    Day *lastDay = nullptr;
};

TrendSampleStore::Day::Day(int key)
{
    const int year = key / keyYear;
    const int month = key / keyMonth % keyMonth;
    wallMidnightMs = LocalStamps::wallMSecs(year, month, key % keyMonth);
    baseMs = wallMidnightMs - mostAhead;
    // One offset over the day's window, or one change within it, found to the millisecond.
    const int before = LocalStamps::utcOffsetAt(baseMs);
    const int after = LocalStamps::utcOffsetAt(baseMs + windowLength);
    offsetBeforeMs = before * msPerSecond;
    offsetAfterMs = after * msPerSecond;
    // Equal offsets at both ends are taken as no change in between, and changeMs keeps its largest
    // value.
    if (before != after) {
        qint64 low = baseMs;
        qint64 high = baseMs + windowLength;
        // Throughout the search the offset at low is the old one and the offset at high is not.
        // Halving 51 hours down to one millisecond takes at most 28 steps.
        while (high - low > 1) {
            const qint64 middle = low + (high - low) / 2;
            (LocalStamps::utcOffsetAt(middle) == before ? low : high) = middle;
        }
        // The first millisecond with the new offset, which is why secondOfDay() compares with
        // "less than".
        changeMs = high;
    }
}

bool TrendSampleStore::Day::holdsSecond(int second) const
{
    if (!seconds.empty())
        return seconds[second / bitsPerWord] & (quint64(1) << (second % bitsPerWord));
    // No bit index yet, so there are at most 64 entries to convert and compare.
    for (const Entry &entry : entries) {
        if (secondOfDay(msecs(entry)) == second)
            return true;
    }
    return false;
}

// Appending at the back makes the entry the new front in store order without moving the others.
// The second must be the wall-clock second of the entry's stamp, since the index is filled from
// either.
void TrendSampleStore::Day::add(const Entry &entry, int second)
{
    changed();
    entries.push_back(entry);
    if (!seconds.empty()) {
        markSecond(second);
    } else if (entries.size() > sparseDay) {
        // The 65th entry brings the index into being. It is filled from all entries, the new one
        // included, so that no earlier second is missed by later duplicate tests.
        seconds.assign(wordsPerDay, 0);
        for (const Entry &stored : entries)
            markSecond(secondOfDay(msecs(stored)));
    }
}

int TrendSampleStore::Day::secondOfDay(qint64 msecs) const
{
    // With an offset of two hours, 08:30:15 UTC becomes 10:30:15 local, which is second 37,815 of
    // the day. When clocks go back, two instants an hour apart can give the same second.
    const qint64 local = msecs + (msecs < changeMs ? offsetBeforeMs : offsetAfterMs);
    // The bounds keep the result usable as a bit number even for an instant outside the day.
    return int(qBound<qint64>(0, (local - wallMidnightMs) / msPerSecond, secondsPerDay - 1));
}

// Samples with the same texts share one table entry, found through a joined key of all the text
// fields.
quint32 TrendSampleStore::Data::intern(const TrendSample &texts)
{
    // The correction stamp enters as its milliseconds and as its validity, so that an invalid
    // stamp is kept apart from a valid one with the same number.
    const QString key = QStringList{texts.belowMin,
                                    texts.aboveMax,
                                    texts.positiveDelta,
                                    texts.negativeDelta,
                                    texts.correctedValue,
                                    QString::number(texts.correctionStamp.toMSecsSinceEpoch()),
                                    QString::number(texts.correctionStamp.isValid()),
                                    texts.correctedBy,
                                    texts.correctionOperation,
                                    texts.comment}
                            .join(extrasSeparator);
    const auto found = extrasIndex.constFind(key);
    if (found != extrasIndex.constEnd())
        return *found;
    // An index must fit 32 bits. A sample that comes when the table is full is still stored, but
    // with index 0 and so without its texts.
    if (extras.size() >= mostExtras) {
        qCWarning(lcTrend) << "sample text table full; texts of a sample dropped";
        return 0;
    }
    Extras stored;
    copyTexts(texts, stored.texts);
    stored.corrected = textToFloat(texts.correctedValue);
    stored.valid = texts.isValid();
    extras.push_back(stored);
    const auto index = quint32(extras.size() - 1);
    extrasIndex.insert(key, index);
    return index;
}

TrendSampleStore::TrendSampleStore()
    : d(new Data)
{}
TrendSampleStore::TrendSampleStore(const TrendSampleStore &other) = default;
TrendSampleStore &TrendSampleStore::operator=(const TrendSampleStore &other) = default;
TrendSampleStore::~TrendSampleStore() = default;

int TrendSampleStore::size() const
{
    return d->size;
}

bool TrendSampleStore::contains(const QString &dayKey) const
{
    return d->findDay(dayKeyFromText(dayKey)) != nullptr;
}

int TrendSampleStore::count(const QString &dayKey) const
{
    return day(dayKeyFromText(dayKey)).count();
}

// The map is ordered by number and the texts are padded to eight digits, so the list is in date
// order as well.
QStringList TrendSampleStore::keys() const
{
    QStringList keys;
    for (const auto &day : d->days) {
        if (!day.second.entries.empty())
            keys.append(dayKeyText(day.first));
    }
    return keys;
}

QList<TrendSample> TrendSampleStore::values(const QString &dayKey) const
{
    const DayView view = day(dayKeyFromText(dayKey));
    QList<TrendSample> samples;
    samples.reserve(view.count());
    for (int i = 0; i < view.count(); ++i)
        samples.append(view.sample(i));
    return samples;
}

bool TrendSampleStore::insertFront(const TrendSample &sample)
{
    if (!sample.stamp.isValid())
        return false;
    const QDateTime local = sample.stamp.toLocalTime();
    const QTime time = local.time();
    Sample compact;
    compact.msecs = sample.stamp.toMSecsSinceEpoch();
    compact.dayKey = dayKey(local.date());
    compact.secondOfDay =
        time.hour() * secondsPerHour + time.minute() * secondsPerMinute + time.second();
    compact.value = sample.value;
    // Texts go into the table first, since the entry holds only their index.
    compact.extras = addExtras(sample);
    Day &target = *dayForWriting(compact.dayKey);
    // With an offset of two hours, 10:30:15 local is 08:30:15 UTC and lies 22 h 30 min 15 s after
    // the base, which is stored as 81,015,000. The second is marked too, so a later
    // insertFrontIfNew() sees this sample.
    target.add({quint32(compact.msecs - target.baseMs), compact.value, compact.extras},
               compact.secondOfDay);
    ++d->size;
    return true;
}

int TrendSampleStore::remove(const QString &dayKey)
{
    const int key = dayKeyFromText(dayKey);
    // Asked through constData() so that a store shared with copies is not duplicated just to learn
    // that there is nothing to remove.
    if (d.constData()->days.count(key) == 0)
        return 0;
    Data *data = d.data();
    data->forgetLastDay();
    // Looked up only after data() has detached the store; an iterator found before could belong to
    // the map of the other copies.
    const auto stored = data->days.find(key);
    const int removed = int(stored->second.entries.size());
    data->days.erase(stored);
    data->size -= removed;
    return removed;
}

void TrendSampleStore::clear()
{
    // Copies that shared the old data keep it. The text table starts afresh as well, so indexes
    // from addExtras() must not be carried across this call.
    d = new Data;
}

int TrendSampleStore::dayKey(const QDate &date)
{
    return date.isValid() ? LocalStamps::dayKey(date.year(), date.month(), date.day()) : 0;
}

QString TrendSampleStore::dayKeyText(int dayKey)
{
    // The padding matters for years before 1000: 9870105 becomes "09870105", which
    // dayKeyFromText() accepts again.
    return QString::number(dayKey).rightJustified(8, QLatin1Char('0'));
}

int TrendSampleStore::dayKeyFromText(const QString &text)
{
    constexpr int keyLength = 8;
    bool ok = false;
    // The number alone is not enough: "2024315" parses but has seven characters, so the length is
    // tested as well as the date.
    const int key = text.toInt(&ok, 10);
    if (!ok || text.size() != keyLength ||
        !LocalStamps::isValidDate(key / keyYear, key / keyMonth % keyMonth, key % keyMonth))
        return 0;
    return key;
}

// The view takes plain pointers and holds no share in the data. Base and entry pointer are copied
// into it so that drawing loops need not go through the day for each entry.
TrendSampleStore::DayView TrendSampleStore::day(int dayKey) const
{
    DayView view;
    view.m_day = d->findDay(dayKey);
    view.m_data = d.constData();
    view.m_key = view.m_day ? dayKey : 0;
    if (view.m_day) {
        view.m_stored = view.m_day->entries.data();
        view.m_baseMs = view.m_day->baseMs;
    }
    return view;
}

int TrendSampleStore::ceilingDayKey(int dayKey) const
{
    // Days without entries are stepped over, as the caller would get an empty view for them.
    for (auto it = d->days.lower_bound(dayKey); it != d->days.end(); ++it) {
        if (!it->second.entries.empty())
            return it->first;
    }
    return 0;
}

int TrendSampleStore::floorDayKey(int dayKey) const
{
    // The iterator starts one past the answer and steps back before each look. With days 20240310
    // and 20240315, a search for 20240312 starts at the 15th and steps back to the 10th.
    auto it = d->days.upper_bound(dayKey);
    while (it != d->days.begin()) {
        --it;
        if (!it->second.entries.empty())
            return it->first;
    }
    return 0;
}

quint32 TrendSampleStore::addExtras(const TrendSample &sample)
{
    return holdsTexts(sample) ? d->intern(sample) : 0;
}

void TrendSampleStore::reserve(int dayKey, int additional)
{
    // Growing may move the entries and so ends existing views, but the order flag and the block
    // summaries hold positions, not pointers, and stay right.
    std::vector<Entry> &entries = dayForWriting(dayKey)->entries;
    const size_t needed = entries.size() + size_t(qMax(0, additional));
    if (needed <= entries.capacity())
        return;
    // Exact for a first fill; an eighth more when a day grows by small answers.
    entries.reserve(std::max(needed, entries.capacity() + entries.capacity() / 8));
}

// The first sample stored for a second wins. The sample's secondOfDay must match its stamp,
// because a sparse day is searched by seconds worked out from the stored stamps.
bool TrendSampleStore::insertFrontIfNew(const Sample &sample)
{
    Day &target = *dayForWriting(sample.dayKey);
    // Computed in 64 bits and checked before it is narrowed; a stamp before the base would
    // otherwise wrap into a large offset.
    const qint64 offset = sample.msecs - target.baseMs;
    if (sample.secondOfDay < 0 || sample.secondOfDay >= secondsPerDay || offset < 0 ||
        offset >= windowLength) {
        qCWarning(lcTrend) << "sample outside its day dropped:" << sample.dayKey
                           << sample.secondOfDay;
        return false;
    }
    if (target.holdsSecond(sample.secondOfDay))
        return false;
    target.add({quint32(offset), sample.value, sample.extras}, sample.secondOfDay);
    ++d->size;
    return true;
}

void TrendSampleStore::sortDay(int dayKey)
{
    if (!d->findDay(dayKey))
        return;
    Day &target = *dayForWriting(dayKey);
    const auto earlier = [](const Entry &a, const Entry &b) { return a.offsetMs < b.offsetMs; };
    // A day already in order keeps its summaries. The bit index needs no update in either case,
    // because sorting does not alter which seconds are held.
    if (!std::is_sorted(target.entries.begin(), target.entries.end(), earlier)) {
        target.changed();
        // Ascending positions put the latest stamp at the back, which is the front in store order.
        // Entries with equal stamps keep their stored order.
        std::stable_sort(target.entries.begin(), target.entries.end(), earlier);
    }
}

void TrendSampleStore::setComment(int dayKey, int index, const QString &comment)
{
    if (!d->findDay(dayKey))
        return;
    Day &target = *dayForWriting(dayKey);
    if (index < 0 || index >= int(target.entries.size()))
        return;
    target.changed();
    Entry &entry = target.entries[target.entries.size() - 1 - size_t(index)];
    // Works on a copy: other samples may share this table entry, and adding to the table may move
    // it in memory.
    TrendSample texts = d->extras[entry.extras].texts;
    texts.comment = comment;
    // If the comment was the only text and is now empty, this gives index 0 again.
    entry.extras = addExtras(texts);
}

TrendSampleStore::Day *TrendSampleStore::dayForWriting(int dayKey)
{
    return &d->day(dayKey); // detaches a shared store first
}

// DayView

int TrendSampleStore::DayView::count() const
{
    return m_day ? int(m_day->entries.size()) : 0;
}

// Turns a store index into a position: of five entries, index 0 is position 4. An empty view has
// no day, so the index must be checked against count() first.
const TrendSampleStore::Entry &TrendSampleStore::DayView::entry(int index) const
{
    Q_ASSERT(index >= 0 && index < count());
    return m_day->entries[m_day->entries.size() - 1 - size_t(index)];
}

const TrendSampleStore::Extras &TrendSampleStore::DayView::extras(int index) const
{
    return m_data->extras[entry(index).extras];
}

qint64 TrendSampleStore::DayView::msecs(int index) const
{
    return m_day->msecs(entry(index));
}

int TrendSampleStore::DayView::secondOfDay(int index) const
{
    return m_day->secondOfDay(msecs(index));
}

int TrendSampleStore::DayView::timeOfDay(int index) const
{
    const int second = secondOfDay(index);
    // Second 37,815 gives 10 * 10000, then 1,815 / 60 = 30 times 100, then 15, which makes 103015.
    return second / secondsPerHour * clockHour +
           second % secondsPerHour / secondsPerMinute * clockMinute + second % secondsPerMinute;
}

float TrendSampleStore::DayView::value(int index) const
{
    return entry(index).value;
}

float TrendSampleStore::DayView::plottedValue(int index) const
{
    const Entry &stored = entry(index);
    // Most of the work of drawing is spared the table lookup, since index 0 cannot have a
    // correction.
    if (stored.extras == 0)
        return stored.value;
    const Extras &texts = m_data->extras[stored.extras];
    return texts.texts.correctedValue.isEmpty() ? stored.value : texts.corrected;
}

bool TrendSampleStore::DayView::isValid(int index) const
{
    return extras(index).valid;
}

bool TrendSampleStore::DayView::hasCorrection(int index) const
{
    return !extras(index).texts.correctedValue.isEmpty();
}

TrendSample TrendSampleStore::DayView::sample(int index) const
{
    TrendSample sample;
    sample.stamp = QDateTime::fromMSecsSinceEpoch(msecs(index), Qt::LocalTime);
    // Padded because the number loses leading zeros: 09:05:07 is 90507 and becomes "090507".
    sample.timeText = QString::number(timeOfDay(index)).rightJustified(6, QLatin1Char('0'));
    sample.value = value(index);
    copyTexts(extras(index).texts, sample);
    return sample;
}

float TrendSampleStore::DayView::correctedOrValue(const Entry &entry) const
{
    const Extras &texts = m_data->extras[entry.extras];
    return texts.texts.correctedValue.isEmpty() ? entry.value : texts.corrected;
}

int TrendSampleStore::DayView::extrasMarks(const Entry &entry) const
{
    const Extras &texts = m_data->extras[entry.extras];
    // The marks are separate bits, so a sample with a broken limit and a correction gets 3.
    return (texts.valid ? NoMark : InvalidMark) |
           (texts.texts.correctedValue.isEmpty() ? NoMark : CorrectedMark);
}

bool TrendSampleStore::DayView::isTimeOrdered() const
{
    if (!m_day)
        return true;
    if (m_day->timeOrdered == orderUnknown) {
        const auto earlier = [](const Entry &a, const Entry &b) { return a.offsetMs < b.offsetMs; };
        // Reads the whole day once and keeps the result until the next change. Equal stamps count
        // as ordered.
        m_day->timeOrdered =
            std::is_sorted(m_day->entries.begin(), m_day->entries.end(), earlier) ? 1 : 0;
    }
    return m_day->timeOrdered == 1;
}

int TrendSampleStore::DayView::lowerBound(int from, int to, qint64 msecs, int hint) const
{
    // Kept in 64 bits, so that an instant far from the day is not wrapped into its range.
    const qint64 offset = msecs - m_baseMs;
    // No entry has a negative offset, so the first position answers at once. Leaving on an empty
    // range also keeps the bounds of the hint valid below.
    if (offset <= 0 || from >= to)
        return from;
    // Drawing asks for the next pixel column, a few entries on: galloping from where the answer
    // is expected finds it among the entries nearby instead of bisecting the whole day.
    const auto before = [offset](const Entry &entry) { return qint64(entry.offsetMs) < offset; };
    int low = from; // every entry before it is before the instant
    int high = to;  // every entry from it on is not
    int start = qBound(from, hint, to - 1);
    if (before(m_stored[start])) {
        low = start + 1;
        // Each miss moves low past the probed entry and doubles the step. From hint 10 with the
        // answer at 17, it probes 11, 13 and 17, and the bisection is left with positions 14 to
        // 16.
        for (int step = 1; low + step - 1 < to; step *= 2) {
            if (!before(m_stored[low + step - 1])) {
                high = low + step - 1;
                break;
            }
            low += step;
        }
    } else {
        high = start;
        // The same towards the front of the array: from 10 it probes 9, 7 and 3 until an entry
        // lies before the instant.
        for (int step = 1; high - step >= from; step *= 2) {
            if (before(m_stored[high - step])) {
                low = high - step + 1;
                break;
            }
            high -= step;
        }
    }
    low = qMin(low, high);
    return int(std::partition_point(m_stored + low, m_stored + high, before) - m_stored);
}

void TrendSampleStore::DayView::extremes(int from, int to, Extreme &smallest,
                                         Extreme &largest) const
{
    Q_ASSERT(from < to);
    const auto at = [this](int position) {
        const Entry &entry = m_stored[position];
        return FoundExtreme{plottedValue(entry), position, entry.offsetMs};
    };
    // Ties keep the first position, so that every road gives the same answer.
    const auto take = [](const FoundExtreme &candidate, FoundExtreme &low, FoundExtreme &high) {
        if (candidate.value < low.value)
            low = candidate;
        if (candidate.value > high.value)
            high = candidate;
    };
    FoundExtreme low = at(from);
    FoundExtreme high = low;
    const auto scan = [&](int begin, int end) {
        for (int i = begin; i < end; ++i)
            take(at(i), low, high);
    };
    const auto answer = [&] {
        smallest = {low.position, m_baseMs + low.offsetMs, low.value};
        largest = {high.position, m_baseMs + high.offsetMs, high.value};
    };
    // For the range 20 to 100 the whole blocks are 1 and 2: positions 21 to 31 and 96 to 99 are
    // scanned, 32 to 95 come from the summaries.
    const int firstWhole = (from + summaryBlock - 1) / summaryBlock;
    const int pastWhole = to / summaryBlock;
    if (firstWhole >= pastWhole || !isTimeOrdered()) {
        scan(from + 1, to);
        answer();
        return;
    }
    std::vector<ExtremesBlock> &blocks = m_day->blocks;
    if (blocks.empty()) {
        const int count = int(m_day->entries.size());
        // The count is rounded down, as only whole blocks are summed up; pastWhole is rounded down
        // too and so stays within them.
        blocks.resize(size_t(count / summaryBlock));
        for (size_t b = 0; b < blocks.size(); ++b) {
            const int first = int(b) * summaryBlock;
            ExtremesBlock &block = blocks[b];
            block.smallest = block.largest = at(first);
            for (int i = first + 1; i < first + summaryBlock; ++i)
                take(at(i), block.smallest, block.largest);
        }
    }
    scan(from + 1, firstWhole * summaryBlock);
    // Blocks are taken in ascending order between the two scans, so a tie still goes to the
    // earliest position.
    for (int b = firstWhole; b < pastWhole; ++b) {
        const ExtremesBlock &block = blocks[size_t(b)];
        if (block.smallest.value < low.value)
            low = block.smallest;
        if (block.largest.value > high.value)
            high = block.largest;
    }
    scan(pastWhole * summaryBlock, to);
    answer();
}

void TrendSampleStore::DayView::prefetchAround(int position) const
{
    constexpr int cacheLine = 64;
    const int first = position / summaryBlock * summaryBlock;
    // A small negative position rounds to block 0, so it needs its own test. On an empty view
    // count() is 0 and ends the call here.
    if (position < 0 || first >= count())
        return;
    const char *begin = reinterpret_cast<const char *>(m_stored + first);
    const char *end =
        reinterpret_cast<const char *>(m_stored + qMin(first + summaryBlock, count()));
    for (const char *line = begin; line < end; line += cacheLine)
        prefetch(line);
}

bool TrendSampleStore::DayView::secondsInOrder() const
{
    // A change found by the constructor lies no later than the end of the window. One that falls
    // in the window but outside the day itself also sends the callers to their slower scans.
    return count() > 0 && m_day->changeMs > m_baseMs + windowLength && isTimeOrdered();
}

qint64 TrendSampleStore::DayView::instantOf(int secondOfDay) const
{
    return m_day->wallMidnightMs - m_day->offsetBeforeMs + qint64(secondOfDay) * msPerSecond;
}

int TrendSampleStore::DayView::latestBefore(int secondOfDay) const
{
    const int entries = count();
    if (secondsInOrder()) {
        const int position = lowerBound(0, entries, instantOf(secondOfDay));
        if (position < entries && m_day->secondOfDay(msecs(m_stored[position])) == secondOfDay)
            return SameSecond;
        // The entry before the found position is the latest earlier one. With 10 entries and
        // position 4 that is position 3, which is store index 6.
        return position == 0 ? NoneBefore : entries - position;
    }
    for (int i = 0; i < entries; ++i) {
        const int second = this->secondOfDay(i);
        if (second == secondOfDay)
            return SameSecond;
        if (second < secondOfDay)
            return i;
    }
    return NoneBefore;
}

int TrendSampleStore::DayView::firstAtOrBefore(int secondOfDay) const
{
    const int entries = count();
    if (secondsInOrder()) {
        // Searches for the start of the next second, because a stamp half a second into the wanted
        // one still belongs to it.
        const int position = lowerBound(0, entries, instantOf(secondOfDay + 1));
        return position == 0 ? -1 : entries - position;
    }
    for (int i = 0; i < entries; ++i) {
        if (this->secondOfDay(i) <= secondOfDay)
            return i;
    }
    return -1;
}

int TrendSampleStore::DayView::lastOfFrontAtOrAfter(int secondOfDay) const
{
    const int entries = count();
    if (secondsInOrder()) {
        const int position = lowerBound(0, entries, instantOf(secondOfDay));
        // The found entry itself is the answer here: with 10 entries, position 4 is store index 5.
        return position < entries ? entries - 1 - position : -1;
    }
    int taken = -1;
    for (int i = 0; i < entries && this->secondOfDay(i) >= secondOfDay; ++i)
        taken = i;
    return taken;
}

int TrendSampleStore::DayView::firstStoredAfter(qint64 msecs) const
{
    const int entries = count();
    if (entries > 0 && isTimeOrdered()) {
        // Stamps are whole milliseconds, so "after" is "at or after the next one". Only instants
        // are compared, so a change of the zone offset does not matter and time order is enough.
        const int position = lowerBound(0, entries, msecs + 1);
        return position < entries ? position : -1;
    }
    for (int i = 0; i < entries; ++i) {
        if (this->msecs(m_stored[i]) > msecs)
            return i;
    }
    return -1;
}
