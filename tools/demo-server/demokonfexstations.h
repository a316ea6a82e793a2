// Copyright (c) Vistrel developers
#pragma once
#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <memory>

class DemoNetwork;
class StationRecord;

/// The configuration program's view of the demo network while the demo server runs: one
/// station record per station, with protocol, station number, connection, address and photo,
/// changed by the configuration program's inserts, updates, deletions and address commands and
/// by the station list editor's enrolments. Names and groups of the network's own stations
/// follow an update or an enrolment, so the operator display shows them too.
class DemoKonfexStations
{
public:
    /// What an enrolment did, by station number.
    struct Outcome
    {
        QList<int> added;
        QList<int> changed;
        QList<int> removed;
        QStringList notes; ///< what changed, a line per station, for the log
    };

    explicit DemoKonfexStations(DemoNetwork &network);
    ~DemoKonfexStations();

    /// Every station line, as answer 125 carries them.
    QByteArray lines() const;
    /// One station's line; empty when there is none.
    QByteArray line(int number) const;
    /// Stores a new station; a number that is taken or not above 0 gives the next free one.
    /// The station's number; 0 when the line does not read or does not validate.
    int insert(const QString &line);
    /// Replaces a stored station; false when the line does not read, does not validate or
    /// names no stored station.
    bool update(const QString &line);
    bool remove(int number);
    bool holds(int number) const;
    /// The numbers of the stations held, ascending.
    QList<int> numbers() const;
    /// Applies the station list editor's station lines and removal lines (a number and empty
    /// columns).
    Outcome enrol(const QString &text);
    /// Sets the photo of a station; `number` is the one the insert was asked with or the
    /// stored one. The stored number; 0 when no station has it.
    int setPhoto(int number, const QString &photoName, const QByteArray &photo);
    /// "number|street|zip code|city" per station, joined by ";", as answer 159 carries them.
    QByteArray addresses() const;
    QByteArray photo(int number) const;
    /// The numbers of the stations that have a photo.
    QList<int> withPhotos() const;

private:
    bool read(const QString &line, StationRecord *record) const;

    /// The records by number, and the number an insert was asked with -> the one it got, for
    /// the address that follows; apart, so that the server's header needs no record type.
    struct Records;
    std::unique_ptr<Records> m_records;
    DemoNetwork &m_network;
};
