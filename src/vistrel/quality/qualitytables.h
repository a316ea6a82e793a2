// Copyright (c) Vistrel developers
#pragma once
#include <QString>

#include <string>

class QHeaderView;
class StationEntry;
class QTableView;

/// What the quality windows' tables share: their look, their column sizing and the texts of
/// the records they show.
namespace qualitytables {

/// The longest time a validation setting or rule spans (seconds): a week.
constexpr int longestSpan = 7 * 24 * 60 * 60;

/// The rows' colours of the expected-value tables.
QString tableStyle();
/// The blue header with white text, at least 40 pixels high, that does not light up with a
/// selection.
void styleHeader(QHeaderView *header);
/// Sizes the sections to their contents once, stretches the last, then lets the user resize.
void sizeColumns(QHeaderView *header);
/// A record's 8-bit text.
QString latin1(const std::string &text);
std::string bytes(const QString &text);
/// "dd-MM-yyyy" as the tables show dates.
QString shownDateFormat();
/// "007 Gemaal Noord": the station choices of the quality windows.
QString stationText(const StationEntry &station);

} // namespace qualitytables
