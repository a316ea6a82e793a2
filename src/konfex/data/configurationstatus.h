// Copyright (c) Vistrel developers
#pragma once
#include <QCoreApplication>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

#include <functional>

namespace konfex {
class DBMemory;
}

/// One record of the server's configuration-action report (answer 193).
struct SpocStatus
{
    /// 0 or below in the record that carries the number of active stations.
    int stationNumber = 0;
    /// The action's code; in the active-station record, the number of active stations.
    int code = 0;
    /// A result file name (14-digit time stamp, enrol result code after the first "_") or a
    /// text to show after the station number.
    QString text;
    QString detail;
    /// "ERR" marks a station whose action failed.
    QString status;
};

/// What the server reports about the configuration actions it queued for the configuration
/// program (station inserts, updates, deletions, enrolments): each station's status, the number
/// of open actions, and a message per record. Editors ask it whether actions are still pending
/// before they start new configuration work. It shows nothing itself: messages and the moves of
/// the progress display go to the callbacks its owner gives.
class ConfigurationStatus
{
    Q_DECLARE_TR_FUNCTIONS(ConfigurationStatus)
public:
    enum class Progress {
        Step,   ///< one step further, shown unless that reaches the end
        Finish, ///< to the end, and hidden
    };
    using EventSink = std::function<void(const QString &message)>;
    using ProgressSink = std::function<void(Progress move)>;
    /// A station whose tag list the server took over (its result file carries result 6).
    using TagsEnrolledSink = std::function<void(int stationNumber)>;

    /// The store names the stations in the messages and holds the templates. The texts are
    /// translated now, in the language installed at this moment.
    ConfigurationStatus(const konfex::DBMemory &store, EventSink events, ProgressSink progress);

    /// Told of every station whose tag import the server reports done, after its message.
    void setTagsEnrolledSink(TagsEnrolledSink sink) { m_tagsEnrolled = std::move(sink); }

    /// Answer 193: the status list, packed at the compression level when that is not 0.
    void commandSpocStatus(qint16 compression, const QByteArray &statusList);

    /// The records of the last report, in its order.
    const QList<SpocStatus> &spocStatusList() const { return m_records; }
    /// The last status reported for a station; empty when none.
    QString stationStatus(int stationNumber) const;
    int openActionCount() const { return m_openActionCount; }
    /// A station insert, update, deletion or enrolment was sent.
    void addOpenAction() { ++m_openActionCount; }
    /// Stations whose last status is "ERR".
    int failedConfigurationCount() const;
    /// True while actions are open or stations failed.
    bool configurationActionsPending() const;
    /// The failed stations' numbers, in text order ("10" before "9").
    QStringList failedConfigurationStations() const;
    /// The template file names of a protocol (any case): its own list, else the "CSV" list;
    /// "LUMA" stations may also use the "CSV" templates.
    QStringList templatesForProtocol(const QString &protocol) const;

    /// The log-off: the next server starts from a clean state.
    void clear();

private:
    void fillStatusTexts();
    void show(const SpocStatus &record);
    /// The message of a result file record; `key` becomes its result code as the text table
    /// names it ("07" gives "7").
    QString resultFileMessage(const SpocStatus &record, QString *code, QString *key) const;
    QString stationSuffix(int stationNumber) const;
    void addEvent(const QString &message);
    void moveProgress(Progress move);

    const konfex::DBMemory &m_store;
    EventSink m_events;
    ProgressSink m_progress;
    TagsEnrolledSink m_tagsEnrolled;
    QList<SpocStatus> m_records;
    QMap<QString, QString> m_stationStatus;
    int m_openActionCount = 0;
    QMap<QString, QString> m_enrolResultTexts;
    QMap<int, QString> m_spocCodeTexts;
};
