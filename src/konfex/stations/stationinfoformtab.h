// Copyright (c) Vistrel developers
#pragma once
#include "data/stationrecord.h"

#include <QWidget>

class QLabel;
class QTabWidget;

/// A station's settings, read-only, in four tabs: General, Connection, Auto collect and Address
/// with the station's photo. Built on a copy of the record; it never sends anything.
class StationInfoFormTab : public QWidget
{
    Q_OBJECT
public:
    explicit StationInfoFormTab(const StationRecord &record, QWidget *parent = nullptr);
    ~StationInfoFormTab() override;

    /// Shows another record's values in place; a record without a readable photo keeps the
    /// picture shown.
    void setStation(const StationRecord &record);
    QTabWidget *tabWidget() const { return m_tabs; }

private:
    void buildTabs();
    void showPhoto(const QByteArray &bytes);

    const StationRecord m_record;
    QTabWidget *m_tabs;
    QLabel *m_photo = nullptr;
};
