// Copyright (c) Vistrel developers
#pragma once
#include "pictures/tof/tofobject.h"

class DBMemory;
class QWidget;

/// A live trend chart inside a picture: the trend lines and chart settings the picture gives.
class tofGraph : public tofObject
{
public:
    /// Server link, data store and picture window are not owned.
    tofGraph(QObject *serverLink, DBMemory *dataStore, QObject *owner, QWidget *window);
    explicit tofGraph(QObject *owner = nullptr);

    /// Appends a trend line text ("ref,...,red,green,blue,...,min,max"); empty ones are skipped.
    void addLineEntry(const QString &entry);
    /// The common fields and the chart settings; not the trend lines, so a copy shows an empty
    /// chart until it is initialised again.
    virtual void copyFrom(const tofGraph &other);

    QObject *serverLink = nullptr;
    DBMemory *dataStore = nullptr;
    QWidget *window = nullptr;
    QStringList lineEntries;
    int xTickCount = 0;
    int yTickCount = 0;
    double period = 0; ///< seconds back from now
    QColor chartBackgroundColor = Qt::white;
    QColor gridColor = QColor(192, 192, 192);
};
