// Copyright (c) Vistrel developers
#pragma once
#include "data/knownstation.h"

#include <QList>
#include <QMap>
#include <QWidget>

class QModelIndex;
class QStandardItem;
class QStandardItemModel;
class QTableView;

/// A read-only table of every station: name, protocol, RTU ID and group, in either
/// configuration mode. The work area hands it the stations again when they change. A double click
/// asks for that station's window.
class StationOverview : public QWidget
{
    Q_OBJECT
public:
    explicit StationOverview(const QMap<int, konfex::KnownStation> &stations,
                             QWidget *parent = nullptr);
    ~StationOverview() override;

    /// Shows these stations in place of the ones shown.
    void setStations(const QMap<int, konfex::KnownStation> &stations);
    QTableView *view() const { return m_view; }
    QStandardItemModel *model() const { return m_model; }
    static QList<QStandardItem *> makeRow(const QString &name, const QString &protocol,
                                          const QString &rtuId, const QString &group);

public slots:
    void dubleClicked(QModelIndex index);

signals:
    /// Open and show the window of a station of this information type.
    void stationChosen(QString stationRef, int infoType, bool show);

private:
    void buildTable();
    void fillRows();

    QMap<int, konfex::KnownStation> m_stations;
    QTableView *m_view;
    QStandardItemModel *m_model;
};
