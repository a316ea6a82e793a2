// Copyright (c) Vistrel developers
#pragma once
#include <QMap>
#include <QPointer>
#include <QStringList>
#include <QWidget>

#include <memory>

class DBMemory;

namespace Ui {
class LayerWidget;
}

/// The data-layer chooser of the map window: which layer the map shows (0 Status, 1 Data Ok,
/// 2 Station types), and a check box per station type of the server's list (asked for from a
/// server of the DLL kind) choosing the stations the map shows. It keeps that list for the
/// station layer: per type its label, information text, picture and station keys.
class LayerWidget : public QWidget
{
    Q_OBJECT
public:
    /// The map window is the parent; it follows `layerChosen` and `stationsChosen`.
    LayerWidget(QWidget *mapWidget, QObject *tcpClient, DBMemory *dbMemory);
    ~LayerWidget() override;

    /// With a link: registers anew and asks a server of the DLL kind for the types, after
    /// dropping what an earlier link brought. Without one: forgets the types.
    void setServerLink(QObject *tcpClient);
    int activeLayer() const;
    /// The station keys of every checked type, a station of two types twice.
    QStringList visibleStations() const;
    QMap<QString, QStringList> typeInfo() const { return m_typeInfo; }
    QMap<QString, QStringList> typeStations() const { return m_typeStations; }
    /// The picture of a type's record; empty for an unknown type.
    QString typePicture(const QString &type) const;
    qint16 reference() const { return widgetRef; }

signals:
    /// A station-type list has been read.
    void stationTypesReceived();
    /// The operator chose the layer the map shows.
    void layerChosen(int layer);
    /// The operator checked or unchecked a type: the stations the map shows now.
    void stationsChosen(const QStringList &stations);

public slots:
    void switchLayer(bool b);
    /// Checks the layer's button without telling the map (any other value: Status).
    void setActiveLayer(int iLayer);
    void responseStationTypes(qint16 iCompressie, const QByteArray &qbaData);
    void typeClicked(bool b);
    /// The chooser never asks for a file; an answer is dropped.
    void responseDatabaseFile(qint16 iCompressie, const QString &fileName, const QByteArray &ba);

private:
    void clearTypes();

    std::unique_ptr<Ui::LayerWidget> m_ui;
    QPointer<QObject> tcpClient;
    DBMemory *dbMemory = nullptr;
    qint16 widgetRef = 0;
    QMap<QString, QStringList> m_typeInfo;
    QMap<QString, QStringList> m_typeStations;
};
