// Copyright (c) Vistrel developers
#include "quality/qualitytables.h"

#include "data/stationentry.h"

#include <QHeaderView>

namespace qualitytables {

namespace {
// Supplies the quality tables with shared styling, column sizing and text conversion, all as
// functions without state.
constexpr int headerHeight = 40;
// A least width, not a limit: 7 becomes "007", while 1234 stays whole.
constexpr int stationDigits = 3;
}

QString tableStyle()
{
    return QStringLiteral(
        " alternate-background-color: rgb(233,237,244);background-color: rgb(208,216,232);");
}

void styleHeader(QHeaderView *header)
{
    header->setStyleSheet(QStringLiteral("background-color: rgb(79, 129, 189);color: white;"));
    header->setMinimumHeight(headerHeight);
    header->setHighlightSections(false);
}

void sizeColumns(QHeaderView *header)
{
    header->resizeSections(QHeaderView::ResizeToContents);
    header->setStretchLastSection(true);
    header->setSectionResizeMode(QHeaderView::Interactive);
}

QString latin1(const std::string &text)
{
    return QString::fromLatin1(text.data(), int(text.size()));
}

std::string bytes(const QString &text)
{
    // Characters outside Latin-1 are lost here, so such text does not come back the same through
    // latin1().
    return text.toLatin1().toStdString();
}

QString shownDateFormat()
{
    return QStringLiteral("dd-MM-yyyy");
}

QString stationText(const StationEntry &station)
{
    // The name is filled in last, so a "%1" within it stays as it is.
    return QStringLiteral("%1 %2")
        .arg(station.referenceNumber(), stationDigits, 10, QLatin1Char('0'))
        .arg(station.name());
}

} // namespace qualitytables
