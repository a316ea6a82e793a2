// Copyright (c) Vistrel developers
#pragma once
#include <QString>

#include <map>
#include <vector>

class StationConfiguration;

/// The station XML document: the form in which the configuration program and the server exchange
/// whole station configurations (station lists, changed stations and enrolments).
namespace records {

/// The document's own namespace, bound to the "wvk" prefix and named in its schema location.
constexpr char stationXmlNamespace[] = "http://www.vistrel.nl/schemas/stationexchange";
/// The schema file named after the namespace in "xsi:schemaLocation".
constexpr char stationXmlSchemaFile[] = "naarVeenmarkland.xsd";

/// The whole document for `stations` in ascending key order; with `withTags` also each station's
/// tags (its own "COM" tags excepted) and telegrams.
QString stationsToXml(const std::map<int, StationConfiguration> &stations, bool withTags);

/// The document travels as Latin-1: the first text of `stations` (with `withTags` also of their
/// tags) that holds a character Latin-1 lacks, named as "station <id> <field>" or "tag <id>
/// <field>"; empty when every text fits.
QString nonLatin1Field(const std::map<int, StationConfiguration> &stations, bool withTags);

/// Reads a station document and appends one configuration per station element to `stations`,
/// with its tag lookup tables built. The reader is tolerant of structure (it goes by element
/// names wherever they stand and hangs children on the station read last), but not of broken
/// XML: a malformed or truncated document leaves `stations` as it was, returns false and says
/// where in `errorMessage`, so that a partial station list never passes for a whole one.
bool stationsFromXml(std::vector<StationConfiguration> &stations, const QString &xml,
                     QString *errorMessage = nullptr);

} // namespace records
