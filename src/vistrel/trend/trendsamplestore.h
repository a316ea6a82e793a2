// Copyright (c) Vistrel developers
#pragma once
#include <QList>
#include <QSharedDataPointer>
#include <QString>
#include <QStringList>

struct TrendSample;
class QDate;

/// The samples of one trend curve, kept per local calendar day. It reads like a multi-map from
/// the day key "yyyyMMdd" to samples: each day's entries run from the latest stored to the
/// earliest stored. Samples are held compactly (stamp, value and an index into a shared table of
/// the rare flag and correction texts) and become `TrendSample` records when read. A second of a
/// day is looked up in a bit index of that day (once it holds more than a few samples), so the
/// duplicate test costs the same for a day of 100 samples or of 86,400. Copies share the samples
/// until one of them changes.
class TrendSampleStore
{
public:
    /// A sample in the store's own form, as readers that parse answers hand it over.
    struct Sample
    {
        qint64 msecs = 0;    ///< the stamp, since 1970-01-01T00:00Z
        int dayKey = 0;      ///< the local date of the stamp as the number yyyyMMdd
        int secondOfDay = 0; ///< wall-clock seconds of the stamp since the local midnight
        float value = 0.0F;
        quint32 extras = 0; ///< from addExtras(); 0: no flag or correction texts
    };

    /// A sample as the store keeps it, for readers that walk a day in stored order.
    struct Entry
    {
        quint32 offsetMs; ///< from the day's base (DayView::msecs)
        float value;
        quint32 extras; ///< 0: no flag or correction texts
    };

    class DayView;

    TrendSampleStore();
    TrendSampleStore(const TrendSampleStore &other);
    TrendSampleStore &operator=(const TrendSampleStore &other);
    ~TrendSampleStore();

    // Reading, as from the multi-map of day key texts.
    bool isEmpty() const { return size() == 0; }
    int size() const;
    bool contains(const QString &dayKey) const;
    int count(const QString &dayKey) const;
    /// The day keys that hold samples, ascending, each once.
    QStringList keys() const;
    /// A day's samples in store order: the latest stored first.
    QList<TrendSample> values(const QString &dayKey) const;

    /// Stores the sample in front of its day's entries; false (nothing stored) when its stamp is
    /// invalid. Readers that build samples themselves use it; it does not test for duplicates.
    bool insertFront(const TrendSample &sample);
    /// Removes a day; the number of samples removed.
    int remove(const QString &dayKey);
    void clear();

    // Day keys as numbers (yyyyMMdd), for lookups that walk days.
    static int dayKey(const QDate &date);
    static QString dayKeyText(int dayKey);
    /// 0 when the text is not a date as "yyyyMMdd".
    static int dayKeyFromText(const QString &text);
    /// The day's entries; an empty view for a day without samples.
    DayView day(int dayKey) const;
    /// The smallest day key at or after `dayKey` that holds samples; 0 when there is none.
    int ceilingDayKey(int dayKey) const;
    /// The largest day key at or before `dayKey` that holds samples; 0 when there is none.
    int floorDayKey(int dayKey) const;

    // For readers that parse answers.
    /// The index of the sample's flag and correction texts in the shared table (0 for none).
    quint32 addExtras(const TrendSample &sample);
    /// Makes room for `additional` more samples of a day, so that a large answer grows each day
    /// once.
    void reserve(int dayKey, int additional);
    /// Stores the sample in front of its day unless the day holds a sample of the same second
    /// already; true when it was stored.
    bool insertFrontIfNew(const Sample &sample);
    /// Puts a day in descending stamp order (the front holds the latest stamp).
    void sortDay(int dayKey);
    /// Replaces the comment of the day's entry at `index` (store order).
    void setComment(int dayKey, int index, const QString &comment);

private:
    struct Day;
    struct Extras;
    struct Data;
    Day *dayForWriting(int dayKey);

    QSharedDataPointer<Data> d;
};

/// A day's entries, indexed in store order: 0 is the front, the latest stored. Valid while the
/// store it came from is neither changed nor destroyed.
class TrendSampleStore::DayView
{
public:
    DayView() = default;
    int count() const;
    bool isEmpty() const { return count() == 0; }
    int key() const { return m_key; }

    qint64 msecs(int index) const;
    int secondOfDay(int index) const;
    /// The time of day as the number hhmmss (10:30:15 is 103015).
    int timeOfDay(int index) const;
    float value(int index) const;
    /// The corrected value when there is one, else the value.
    float plottedValue(int index) const;
    bool isValid(int index) const;
    bool hasCorrection(int index) const;
    TrendSample sample(int index) const;

    // Stored order, for drawing: position 0 is the earliest stored entry, the back of the day,
    // so positions run the other way round from the indexes above.
    const Entry *stored() const { return m_stored; }
    qint64 msecs(const Entry &entry) const { return m_baseMs + entry.offsetMs; }
    /// The corrected value when there is one, else the value.
    float plottedValue(const Entry &entry) const
    {
        return entry.extras == 0 ? entry.value : correctedOrValue(entry);
    }
    enum Mark { NoMark = 0, InvalidMark = 1, CorrectedMark = 2 };
    /// Which validation marks the entry gets: a broken limit, a correction, both or none.
    int marks(const Entry &entry) const { return entry.extras == 0 ? NoMark : extrasMarks(entry); }
    /// The stored order is the time order (answers and re-sorts keep it so).
    bool isTimeOrdered() const;
    /// The first position in [from, to) whose stamp is at or after the instant; `to` when none.
    /// For a day in time order only. The search starts at `hint` (default `from`), where the
    /// caller expects the answer.
    int lowerBound(int from, int to, qint64 msecs, int hint = -1) const;
    /// One extreme of a range: where it is stored, its stamp and its plotted value.
    struct Extreme
    {
        int position = 0;
        qint64 msecs = 0;
        float value = 0.0F;
    };
    /// The first smallest and the first largest plotted value in [from, to), which must not be
    /// empty. A day in time order answers from a summary per block of entries, built once after
    /// each change, so a range of a million costs a few hundred steps and reads none of its
    /// entries but those at its ends.
    void extremes(int from, int to, Extreme &smallest, Extreme &largest) const;
    /// Asks for the summary block of entries around a position to be brought into the caches:
    /// the range of extremes() that ends there reads them from the block's start, the next from
    /// its end. A hint only; any position will do.
    void prefetchAround(int position) const;
    enum { NoneBefore = -1, SameSecond = -2 };
    /// The lead-in of a drawing: walking from the front (latest stored first), the store index of
    /// the first entry whose wall-clock second of the day lies before `secondOfDay`;
    /// `SameSecond` when an entry of that very second comes first, `NoneBefore` when neither
    /// comes.
    int latestBefore(int secondOfDay) const;
    /// The position of the earliest stored entry whose stamp lies after the instant; -1 when
    /// none does.
    int firstStoredAfter(qint64 msecs) const;
    /// Walking from the front, the store index of the first entry whose wall-clock second of the
    /// day is at or before `secondOfDay`; -1 when none is.
    int firstAtOrBefore(int secondOfDay) const;
    /// Walking from the front for as long as the entries' seconds are at or after `secondOfDay`,
    /// the store index of the last such entry; -1 when the front entry is earlier.
    int lastOfFrontAtOrAfter(int secondOfDay) const;

private:
    friend class TrendSampleStore;
    const Entry &entry(int index) const;
    const Extras &extras(int index) const;
    float correctedOrValue(const Entry &entry) const;
    int extrasMarks(const Entry &entry) const;
    /// In time order on a day without a change of the zone offset, the wall-clock seconds of the
    /// entries are in order too, and a second is found by bisection.
    bool secondsInOrder() const;
    /// The instant at which a wall-clock second of the day begins (on such a day).
    qint64 instantOf(int secondOfDay) const;

    const Day *m_day = nullptr;
    const Data *m_data = nullptr;
    const Entry *m_stored = nullptr;
    qint64 m_baseMs = 0;
    int m_key = 0;
};
