// Copyright (c) Vistrel developers
#pragma once
#include "core/fieldcheck.h"

#include <QString>

/// What the station fields that several windows edit may hold. The station lists of both
/// configuration modes, the station wizard and the station record's check all take their rules
/// from here, so that a value one window takes is not refused by another. A rule refuses a
/// separator only where a form the field travels in cannot carry it: the station line quotes
/// its name, address, coordinate and init string columns and splits only at commas outside
/// quotes, the station document escapes every character, and the server hands names, numbers
/// and groups on to the operator displays in ";"- and "|"-separated lists. Line breaks and
/// characters outside Latin-1 travel in none of them. `field` names the window's own field in
/// the message.
namespace stationfieldrules {

/// The station name: needed; no separator, and no "/" or "\" (they split the station's path on
/// the server). Of any length.
fieldcheck::Rule name(const QString &field);
/// The SCADA id: empty, or a whole number from 0, as the station's caption number reads it. It
/// is kept and compared as the text typed, without blanks around it: "030" and "30" are two
/// SCADA ids.
fieldcheck::Rule scadaId(const QString &field);
/// The plant number (RTU ID): a text, since a TBOX_IP station's is an address such as
/// 10.1.2.3; without separators, as the displays' trees show it. May be empty.
fieldcheck::Rule plantNumber(const QString &field);
/// A table cell packing the plant number with a suffix after "/" (the type, the node number or
/// the protocol password): the plant number by its rule, the suffix by the password rule.
fieldcheck::Rule rtuIdCell(const QString &field);
/// A PPP or protocol password: one line of Latin-1, ";" and "|" included, since the station
/// line and the station document carry them and the server hands no password on.
fieldcheck::Rule password(const QString &field);
/// The modem initialisation string: AT commands chain with ";" and may hold "|"; the station
/// line quotes the column and the station document escapes it.
fieldcheck::Rule initString(const QString &field);
/// A time of the automatic data collection: a time of day, "7:5" being 07:05.
fieldcheck::Rule collectTime(const QString &field);
/// The group path: group names joined with "|", so no ";".
fieldcheck::Rule group(const QString &field);

/// The collection settings in minutes and the serial settings.
fieldcheck::Rule interval(const QString &field);
fieldcheck::Rule offset(const QString &field);
fieldcheck::Rule maxConnectionTime(const QString &field);
fieldcheck::Rule baudrate(const QString &field);
fieldcheck::Rule databits(const QString &field);
fieldcheck::Rule stopbits(const QString &field);
/// Degrees, with a decimal point or comma: the writers put a point.
fieldcheck::Rule latitude(const QString &field);
fieldcheck::Rule longitude(const QString &field);

/// The longest group path: the server cuts a longer one (characters).
constexpr int longestGroupPath = 30;

} // namespace stationfieldrules
