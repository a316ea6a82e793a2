// Copyright (c) Vistrel developers
#pragma once
#include "ui/fieldtable.h"

#include <QDialog>
#include <QHash>
#include <QMap>
#include <QStringList>
#include <QTcpSocket>
#include <QVariant>

#include <memory>

namespace Ui {
class Options;
}
class MainWindow;
class parser;
class QPushButton;
struct DisplaySettings;

/// The settings dialog of the operator display: server addresses, module choices, the overview
/// map's service, default view and proxy, the WMS and WMTS settings with a fetch of the WMS
/// server's layer names, and two connection tests. On OK, while the user holds the Options
/// right, it copies its fields into the main window's settings, writes the ini file and applies
/// at once what has a live user: proxy, map view and service, tool bar and module icon sizes.
class Options : public QDialog
{
    Q_OBJECT
public:
    /// With the installed map service providers; `mainWindow` (may be null) is also the parent.
    explicit Options(MainWindow *mainWindow);
    /// `providers`: the ids of the installed map service providers.
    Options(MainWindow *mainWindow, const QStringList &providers);
    ~Options() override;

    /// The typed fields the dialog saves, each with its rule, in the order of the pages.
    QVector<fieldtable::Field> typedFields() const;
    /// The provider id whose display name the map-type box shows; else the shown text itself.
    QString selectedMapProvider() const;

    void accept() override;

private slots:
    void checkConnection();
    void connectionOK();
    void connectionError();
    void RDDCheckConnection();
    void RDDConnectionOK();
    void RDDConnectionError();
    void useCurrentCoords();
    void fetchWMSLayers();
    void wmsCapabilitiesFinished();

private:
    void addPages();
    void buildProviderTable(const QStringList &providers);
    void readSettings(const DisplaySettings &settings);
    void writeSettings(DisplaySettings &settings) const;
    void applySettings();
    void sendIconSizeToModules(int iconSize);
    void wmsCapabilitiesFailed(const QString &message);
    void updateOkButton();
    /// Empty when every typed field holds what it may; else what is wrong, naming the field.
    QString invalidInput() const;
    /// Whether the user changed the control since the settings were shown in it. A control
    /// that cannot show a stored value (an icon size or code its list does not offer, a zoom
    /// level beyond its range, a map type in another case) leaves it as stored until then.
    bool changed(const QWidget *control) const;

    std::unique_ptr<Ui::Options> m_ui;
    QTcpSocket m_serverSocket;
    QTcpSocket m_alternateSocket;
    MainWindow *m_mainWindow = nullptr;
    std::unique_ptr<parser> m_capabilities;
    /// Provider id to display name, sorted by id.
    QMap<QString, QString> m_providers;
    /// What each control showed once the settings were read into it.
    QHash<const QWidget *, QVariant> m_shown;
};
