// Copyright (c) Vistrel developers
#pragma once
#include "host/stationpanel.h"
#include "net/tcpclient.h" // the registration hands out the link
#include "net/widgetregistration.h"

#include <QPointer>
#include <QWidget>

class QDate;
class QDateTime;

class DBMemory;

/// What the gadgets beside a station picture share. The main window builds each with its link,
/// its store, no station and -1 (the server chooses the packing), and tells it as its
/// `StationPanel` which station to show and when to show none. The base holds the store and
/// the gadget's registration with the link, under which it asks.
class StationGadget : public QWidget, public StationPanel
{
    Q_OBJECT
    Q_INTERFACES(StationPanel)
public:
    /// Link and store are not owned; either may be null.
    StationGadget(TcpClient *client, DBMemory *store, qint16 compression, QWidget *parent);
    ~StationGadget() override;

public slots:
    /// Shows the station of the key; the gadget asks the server when it must.
    void updateStationInfo(const QString &lokRef) override = 0;
    /// Shows no station.
    void clearStationInfo() override = 0;

protected:
    DBMemory *store() const;
    TcpClient *link() const { return m_registration.client(); }
    qint16 widgetRef() const { return m_registration.widgetRef(); }
    /// The packing the gadget asks for: -1 lets the server choose.
    qint16 compression() const { return m_compression; }
    /// Shown where a value is not known.
    static QString noValue() { return QStringLiteral("-"); }
    /// Where a period that ends on `day` ends: its last whole second.
    static QDateTime endOf(const QDate &day);

private:
    QPointer<DBMemory> m_store;
    WidgetRegistration m_registration;
    qint16 m_compression;
};
