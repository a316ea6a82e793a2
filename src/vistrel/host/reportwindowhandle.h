// Copyright (c) Vistrel developers
#pragma once
#include <QObject>
#include <QString>

/// The report window as the main window sees it when it opens a report item: a template to run
/// for a period and station, or a saved configuration to ask for with the station and period
/// shown. Periods are local time stamps "yyyyMMddhhmmss". The report window implements it; the
/// module opener finds it with qobject_cast.
class ReportWindowHandle
{
public:
    virtual ~ReportWindowHandle() = default;

    virtual void loadReport(const QString &startDate, const QString &endDate,
                            const QString &station, const QString &templateName) = 0;
    virtual void setStationText(const QString &station) = 0;
    virtual void setPeriod(const QString &start, const QString &end) = 0;
    virtual void requestReportConfiguration(const QString &name) = 0;
    virtual void setConfigurationName(const QString &name) = 0;
};

Q_DECLARE_INTERFACE(ReportWindowHandle, "vistrel.ReportWindowHandle")
