// Copyright (c) Vistrel developers
#pragma once
#include <QByteArray>
#include <QLoggingCategory>
#include <QMap>
#include <QSet>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

class DBMemory;
class QDateTime;
class QTime;
class TcpClient;
class Trend;

/// The text of a saved graph as both trend windows write and read it: a header of fields split
/// by ';' (days, begin and end time of day, title, then what each graph adds), followed by one
/// record per curve or fixed-value line, each after a '|'. Stored packed on the server.
namespace trendconfigtext {

/// The compression both windows ask the server for.
constexpr qint16 compression = -1;

/// The header fields both graphs read, counted from 0.
enum HeaderField { DaysField, BeginField, EndField, TitleField };

/// A configuration text split into its header fields and its records.
struct SplitConfig
{
    QStringList header;
    QStringList records;
};

/// What a record describes, told by its number of separators.
enum class RecordKind { Curve, FixedValue, Unknown };

/// The side a curve of the old record layout takes: the first four curves the left axis, the
/// next four the right one, later ones none.
class AxisSlots
{
public:
    enum class Side { Left, Right, None };
    Side take();

private:
    int m_left = 0;
    int m_right = 0;
};

/// The title as the header holds it: a separator would split the header or the records when
/// read back, so each becomes '_'.
QString headerTitle(QString title);
/// The period fields of a header: `days`, then begin and end as times of day.
QString periodHeader(const QString &days, const QDateTime &begin, const QDateTime &end);
/// Unpacks a configuration and splits it; false when it does not unpack or holds no header
/// before its first record.
bool read(qint16 compression, const QByteArray &packed, SplitConfig &split);
/// The days of the period; at least one, also for a field that does not read.
int days(const QStringList &header);
/// The begin time of day; invalid when the field does not read.
QTime beginTime(const QStringList &header);
/// Whether a header field holds a switched-on flag.
bool flag(const QStringList &header, int field);
/// The kind of a record; `newer` for the layout with axis fields.
RecordKind recordKind(const QString &record, bool &newer);
/// Reads one record; `newer` for the layout with axis fields, `sides` places the old one's.
using RecordReader = std::function<void(const QString &record, bool newer, AxisSlots &sides)>;
/// Hands each record to the reader of its kind, in order; a record of neither kind is skipped
/// and logged under `log`.
void readRecords(const QStringList &records, const RecordReader &curve,
                 const RecordReader &fixedValue, const QLoggingCategory &(*log)());
/// A range limit as the graphs pass it on.
QString rangeText(float value, char format, int precision);

/// The fields of the entry for `trendRef` in the trend list of station `lokRef`; empty when the
/// store does not name the station or lists no such entry with its decimals. Of several, the
/// first or the last.
enum class Match { First, Last };
QStringList listedFields(DBMemory *store, const QString &lokRef, const QString &trendRef,
                         Match match);

/// Whether a stored record is the one of `curve` (a line's record matches a line of its value, a
/// curve's one of its station and reference); if so, its range and auto scale.
bool storedRange(const Trend &curve, const QString &record, float &min, float &max,
                 bool &autoScale);

/// The numbers of the curves and lines the graph settings keep.
QSet<int> settingNumbers(const std::vector<std::unique_ptr<Trend>> &settings);

/// Applies each of the graph settings in turn and keeps its record, as it stands after `apply`,
/// under its number in `records` (cleared first); returns the records, each after a '|', that
/// follow the header of the saved graph. A setting for which `kept` gives a record (one the user
/// left untouched) is not applied: that record, as stored, goes in its place.
QString applySettings(const std::vector<std::unique_ptr<Trend>> &settings,
                      QMap<int, QString> &records,
                      const std::function<QString(const Trend &)> &kept,
                      const std::function<void(Trend &)> &apply);

/// The record a graph saves for `curve`: its stored record (as loaded or last saved) while the
/// curve still writes what it wrote then (`shown`), so that a graph saved untouched keeps what
/// its curves cannot hold (the range's decimals, the colour as written); else the curve's own.
QString savedRecord(const Trend &curve, const QMap<int, QString> &stored,
                    const QMap<int, QString> &shown);
/// What each curve of `stored` writes now, by number: the `shown` of `savedRecord`.
QMap<int, QString> shownRecords(const QMap<int, QString> &stored,
                                const std::function<const Trend *(int)> &curveByNr);

/// Packs the text and stores it on the server under the name, queued on the link's thread;
/// false without a link.
bool send(TcpClient *client, qint16 reference, const QString &fileName, const QString &text);
/// Asks the server for a saved graph, queued on the link's thread; nothing without a link.
void request(TcpClient *client, qint16 reference, const QString &fileName);

} // namespace trendconfigtext
