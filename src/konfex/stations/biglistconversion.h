// Copyright (c) Vistrel developers
#pragma once
#include <QString>

class QWidget;

/// Turns a big list, an HTML page describing stations (a heading with number and name, then a
/// table of label and value rows per station), into a station list CSV file beside the page.
namespace biglistconversion {

/// The page's path with ".csv" in place of its extension (after it when it has none).
QString outputPath(const QString &pagePath);
/// The CSV text of a page's text: the header, then one line per complete station.
QString convert(const QString &page, int *stationCount = nullptr);
/// Asks for the page, asks before replacing an existing output file, converts and writes it;
/// tells the user what was written or why nothing was.
void run(QWidget *parent);

} // namespace biglistconversion
