// Copyright (c) Vistrel developers
#pragma once
#include "core/fieldcheck.h"

#include <QCoreApplication>
#include <QString>
#include <QStringList>
#include <QVector>

class StationConfiguration;

namespace konfex {

/// The 37 columns of the station configuration editor: which field of a station configuration
/// each shows, how a station becomes cell texts and how cell texts are read back into one, and
/// the checks a row must pass before it is enrolled. Texts are translated in the editor's
/// context.
class StationColumns
{
    Q_DECLARE_TR_FUNCTIONS(ConfigStationEditor)
public:
    enum Column {
        RtuName, Group, ProtocolCode, RtuId, ScadaId, TransportCode, RtuCode, ConnectionAddress,
        BaudRate, DataBits, StopBits, Parity, CollectTime1, CollectTime2, CollectTime3, Interval,
        Offset, MaxConnectionTime, DefaultDc, IpAddress, UserName, Password, Template, AlarmCode,
        Latitude, Longitude, InitString, BagId, Street, ZipCode, City, PhotoName, OverviewTofName,
        Iec104T3, XmlExport, CommunicationWarning, CommunicationAlarm, ColumnCount
    };

    /// The untranslated header of a column; the station list files name columns by it.
    static QString header(int column);
    static QStringList translatedHeaders();
    /// The column of an untranslated or translated header; -1 when none.
    static int columnOfHeader(const QString &header);

    /// One text per column.
    static QStringList cells(const StationConfiguration &station);
    /// Reads the cells (missing ones count as empty) into the station. Fields without a column
    /// keep their values; an empty option cell leaves an option the station does not hold
    /// absent, so reading a row onto its stored configuration changes nothing it does not show.
    /// A typed number or time is read without the blanks around it; a cell that still holds
    /// the text of `held` (the row's cells as the server's station filled them) is read as it
    /// stands, so that a stored value nobody touched comes back unchanged.
    static void read(const QStringList &cells, StationConfiguration &station,
                     const QStringList &held = {});

    static QString rtuIdText(const StationConfiguration &station);
    static void readRtuId(const QString &text, StationConfiguration &station);
    /// True when the RTU ID suffix of the protocol is read back as its password.
    static bool suffixIsPassword(const QString &protocol);
    /// "hh:mm" of minutes after midnight.
    static QString timeText(int minutes);

    /// What each column may hold, in column order, named by its translated header: the editor
    /// checks every typed cell by it before anything is sent.
    static const QVector<fieldcheck::Rule> &rules();

    /// Appends one text per failed check; true when every check passed.
    /// With `held`, the server's own station in the row's place, a field that still holds the
    /// server's value is not checked: that value is the server's, not the user's to mend.
    static bool validate(const StationConfiguration &station, QStringList &errors,
                         const StationConfiguration *held = nullptr);
};

} // namespace konfex
