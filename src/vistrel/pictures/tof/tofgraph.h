// Copyright (c) Vistrel developers
#pragma once
#include "pictures/tof/tofobject.h"

class DBMemory;
class QGraphicsProxyWidget;
class QWidget;
class PictureChart;

/// A live trend chart inside a picture: the trend lines and chart settings the picture gives.
class tofGraph : public tofObject
{
public:
    /// Server link, data store and picture window are not owned.
    tofGraph(QObject *serverLink, DBMemory *dataStore, QObject *owner, QWidget *window);
    explicit tofGraph(QObject *owner = nullptr);
    ~tofGraph() override;

    /// Appends a trend line text ("ref,...,red,green,blue,...,min,max"); empty ones are skipped.
    void addLineEntry(const QString &entry);
    /// The common fields and the chart settings; not the trend lines, so a copy shows an empty
    /// chart until it is initialised again.
    virtual void copyFrom(const tofGraph &other);
    /// Builds the chart anew: settings, plot margins on the object's rectangle and the trend
    /// lines ("T" and the first field; colour from fields 3 to 5; axis limits from 9 and 10).
    void initialize() override;
    /// Draws the chart, which spans the picture from its origin, through its embedding item.
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option,
               QWidget *widget) override;
    /// The chart; null before `initialize`, in a copy of a graph without one, and when no trend
    /// window registered a chart maker.
    PictureChart *chart() const { return m_chart; }

    QObject *serverLink = nullptr;
    DBMemory *dataStore = nullptr;
    QWidget *window = nullptr;
    QStringList lineEntries;
    int xTickCount = 0;
    int yTickCount = 0;
    double period = 0; ///< seconds back from now
    QColor chartBackgroundColor = Qt::white;
    QColor gridColor = QColor(192, 192, 192);

private:
    /// A new embedding item holding a new chart view; the old ones go.
    void replaceChart();

    PictureChart *m_chart = nullptr;          ///< its widget is owned by the embedding item
    QGraphicsProxyWidget *m_proxy = nullptr; ///< owned; not an item of the scene
};
