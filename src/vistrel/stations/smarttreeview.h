// Copyright (c) Vistrel developers
#pragma once
#include "data/privileges.h"
#include "host/displayhost.h"
#include "host/linkedpanel.h"
#include "host/stationtreehandle.h"
#include "net/tcpclient.h" // the registration hands out the link
#include "net/widgetregistration.h"

#include <QHash>
#include <QPersistentModelIndex>
#include <QPointer>
#include <QRectF>
#include <QVector>
#include <QWidget>

#include <memory>

namespace Ui {
class SmartTreeView;
}
class DBMemory;
class MyCompleter;
class MyLineEdit;
class QDockWidget;
class QMenu;
class QModelIndex;
class QPushButton;
class QVBoxLayout;
class StationDirectory;
class StationTreeModel;

/// The station tree of the operator display: asks the server for the stations (314/315),
/// which its `StationDirectory` applies to the data store and follows live, shows them through
/// a `StationTreeModel` in their group folders with their alarm state, and lets the operator
/// open pictures, trends, reports and lists for the selected station or group through the main
/// window. Docked in the main window, which reaches it as its `StationTreeHandle` and hands it
/// the link as a `LinkedPanel`; every window it opens goes through the main window's host.
class SmartTreeView : public QWidget, public StationTreeHandle, public LinkedPanel
{
    Q_OBJECT
    Q_INTERFACES(StationTreeHandle LinkedPanel)
public:
    /// `parent` is the main window: it receives the tree's calls and gives its compression
    /// setting (property "Compressie"). Link and store are not owned; the link may be null.
    SmartTreeView(TcpClient *tcp, DBMemory *db, QWidget *parent = nullptr);
    ~SmartTreeView() override;

    /// Makes a tree for the main window and puts it in the dock in place of what it held.
    static SmartTreeView *createInDock(QDockWidget *dock, TcpClient *tcp, DBMemory *db,
                                       QWidget *mainWindow);

    StationDirectory &directory() { return *m_directory; }
    StationTreeModel &model() { return *m_model; }

    /// The station of the current item; 0 without one, or for a group or picture item.
    int currentStationNumber() const override;
    /// The station whose details the pane shows; 0 or below for a group or picture item.
    int currentStation() const { return m_currentStation; }
    /// The picture key of the station's first readable picture; empty when there is none.
    QString statusPictureName(int station) const;
    /// Both non-zero, latitude within -90..90 and longitude within -180..180 (degrees).
    static bool validCoordinates(double latitude, double longitude);
    /// The colour text of a station type from the store's map information; empty when none.
    QString stationTypeColor(const QString &type) const;

public slots:
    void setTcpClient(TcpClient *tcp) override;
    void clearTree() override;
    void FetchAndAddStations() override;
    void buildSmartTreeView(qint16 iCompressie, const QByteArray &baTreeview);
    void AddLokatie(const QString &lokRef);
    void AddLokatie_WVKService(const QString &lokRef);

    // Live status.
    void addToUpdateList(const QRectF &r);
    void updateTreeViewInfo(int iLokId, const QString &lokatieNaam, const QString &tagRaw,
                            const QString &colorToUse);
    void stationTypesReceived() override;

    // The details pane.
    void updateDetails(int iLokRef, const QString &name);
    void itemSelectionChanged();
    void updateDetailsIfSelected(const QString &groupOrId) override;
    void toggleDetails(bool b);
    void responseExtraStationInfo(qint16 iCompressie, const QByteArray &data);
    void setIconSize(const QSize &iconSize);

    // Navigation and item actions.
    void itemClicked(const QModelIndex &index);
    void itemDoubleClicked(const QModelIndex &index);
    void statusPictureClicked();
    void defaultTrendClicked();
    void defaultReportClicked();
    void alarmsClicked();
    void blockClicked();
    void lumaDataClicked();
    void bluePrintClicked();
    void openStatusPicture(const QString &key);
    void openTrendItem(const QString &toOpen);
    void openReportItem(const QString &toOpen);
    void deleteItem();
    void findAndSelectStation(int iLokRef, const QString &tofName) override;
    void findAndSelectNextOrPrevStation(int iLokRef, bool bNext) override;

protected:
    void changeEvent(QEvent *event) override;

private:
    enum class Kind { Trend, Report };

    /// After a reply: the details pane shows, the main window hears that the tree stands.
    void finishReply();
    /// The view's own state goes with the directory's entries.
    void forgetEntries();
    /// Offers every entry to the search box.
    void addSearchWords();
    /// Offers the entries of the rows and everything below them.
    void addSearchWordsBelow(const QModelIndex &parent, int first, int last);
    void addSearchWord(const QString &text, const QModelIndex &index);

    // The details pane.
    void clearDetailButtons();
    void setStationButtonsHidden(bool hidden);
    void showStationDetails(int station);
    void showGroupDetails();
    void addPictureButtons(int station);
    /// The configuration buttons of the station (station 1 or above) or of the group path.
    void addConfigurationButtons(Kind kind, int station, const QString &groupPath);
    QPushButton *addLinkButton(QVBoxLayout *layout, const QString &icon, const QString &text);
    void showItemMenu(QPushButton *button, const QPoint &pos);
    /// The current item's text preceded by its ancestors' texts, each followed by "{}".
    QString currentItemPath() const;

    // Navigation.
    QModelIndex currentIndex() const;
    void selectIndex(const QModelIndex &index);
    void searchWordChosen(quintptr handle);
    QString blockList(const QModelIndex &group) const;
    QString defaultReportName(int station) const;

    // Rights and calls.
    /// The user's own right (the store's deny test answers false); nobody logged on holds none.
    bool holds(Privilege privilege) const;
    /// The right for the station (the user's own below station 1); none without a user.
    bool holdsForStation(Privilege privilege, int station) const;
    /// `granted`; when false, the operator is told `refusal` first.
    bool permitted(bool granted, const QString &refusal);
    static QString trendRefusal();
    static QString reportRefusal();
    static bool isNumeric(const QString &text);
    /// Asks the main window, queued; nothing without one.
    template<typename Call>
    void callHost(Call call) const
    {
        DisplayHost::post(m_mainWindow.data(), std::move(call));
    }
    /// Opens a module for the current station, queued.
    void openForStation(DisplayHost::StationModule module) const;
    void requestTree();

    std::unique_ptr<Ui::SmartTreeView> m_ui;
    QPointer<DBMemory> m_store;
    QPointer<QWidget> m_mainWindow;
    WidgetRegistration m_registration;
    qint16 m_compression = -1;
    StationDirectory *m_directory = nullptr;      ///< child
    StationTreeModel *m_model = nullptr;          ///< child
    QVector<QPersistentModelIndex> m_searchItems; ///< search handle - 1 -> entry
    int m_currentStation = 0;
    MyLineEdit *m_searchBox = nullptr;
    MyCompleter *m_completer = nullptr;
    QMenu *m_itemMenu = nullptr;
    QPointer<QPushButton> m_menuButton;
    QHash<QPushButton *, QString> m_trendButtons;
    QHash<QPushButton *, QString> m_reportButtons;
};
