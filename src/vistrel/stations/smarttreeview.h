// Copyright (c) Vistrel developers
#pragma once
#include "data/privileges.h"
#include "data/tagsubscription.h"
#include "net/tcpclient.h"
#include "net/widgetregistration.h"
#include "records/grouprecord.h"

#include <QHash>
#include <QMap>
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
class QPushButton;
class QTreeWidgetItem;
class QVBoxLayout;
class TreeReply;
class tofObject;

/// The station tree of the operator display: asks the server for the stations (314/315),
/// fills the data store with them, shows them in their group folders with their live alarm
/// state, and lets the operator open pictures, trends, reports and lists for the selected
/// station or group through the main window. Docked in the main window, which reaches it by
/// slot name; every window it opens goes through the main window's open slots.
class SmartTreeView : public QWidget
{
    Q_OBJECT
public:
    /// `parent` is the main window: it receives the tree's calls and gives its compression
    /// setting (property "Compressie"). Link and store are not owned; the link may be null.
    SmartTreeView(TcpClient *tcp, DBMemory *db, QWidget *parent = nullptr);
    ~SmartTreeView() override;

    /// Makes a tree for the main window and puts it in the dock in place of what it held.
    static SmartTreeView *createInDock(QDockWidget *dock, TcpClient *tcp, DBMemory *db,
                                       QWidget *mainWindow);

    /// The station of the current item; 0 without one, or for a group or picture item. The
    /// main window asks for it by name.
    Q_INVOKABLE int currentStationNumber() const;
    /// The station whose details the pane shows; 0 or below for a group or picture item.
    int currentStation() const { return m_currentStation; }
    /// The picture key of the station's first readable picture; empty when there is none.
    QString statusPictureName(int station) const;

    /// Puts the names of the group and its ancestors, from the top down and joined with "|",
    /// in front of `path`. Follows parent ids only as long as they lead to unvisited groups.
    static void buildGroupPath(const QMap<int, GroupRecord> &groups, const GroupRecord &group,
                               QString &path);
    /// Both non-zero, latitude within -90..90 and longitude within -180..180 (degrees).
    static bool validCoordinates(double latitude, double longitude);
    /// The source drawn at 32 by 32 pixels over a layer of `colour` where it is not
    /// transparent. A new icon, so that every size of it shows the tint.
    static QIcon tintIcon(const QIcon &source, const QColor &colour);
    /// The colour text of a station type from the store's map information; empty when none.
    QString stationTypeColor(const QString &type) const;
    /// Counts the stations in alarm below the folder and sets its icon from the count.
    int updateGroupIcon(QTreeWidgetItem *folder);
    void addSearchWord(const QString &text, QTreeWidgetItem *item);
    /// Items for the pictures of groups, each line "group|path,title,picture name".
    void addPictureItems(const QStringList &lines);

public slots:
    void setTcpClient(TcpClient *tcp);
    void clearTree();
    void FetchAndAddStations();
    void buildSmartTreeView(qint16 iCompressie, const QByteArray &baTreeview);
    void AddLokatie(const QString &lokRef);
    void AddLokatie_WVKService(const QString &lokRef);

    // Live status.
    void addToUpdateList(const QRectF &r);
    void updateTreeViewInfo(int iLokId, const QString &lokatieNaam, const QString &tagRaw,
                            const QString &colorToUse);
    void stationTypesReceived();

    // The details pane.
    void updateDetails(int iLokRef, const QString &name);
    void itemSelectionChanged();
    void updateDetailsIfSelected(const QString &groupOrId);
    void toggleDetails(bool b);
    void responseExtraStationInfo(qint16 iCompressie, const QByteArray &data);
    void setIconSize(const QSize &iconSize);

    // Navigation and item actions.
    void itemClicked(QTreeWidgetItem *item, int iColumn);
    void itemDoubleClicked(QTreeWidgetItem *item, int iColumn);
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
    void findAndSelectStation(int iLokRef, const QString &tofName);
    void findAndSelectNextOrPrevStation(int iLokRef, bool bNext);

protected:
    void changeEvent(QEvent *event) override;

private:
    enum class Kind { Trend, Report };

    // Building the tree.
    void applyReply(const QByteArray &payload);
    void subscribeStatusTags(const TreeReply &reply);
    /// Makes the folders of the path ("|"-separated names) that do not exist yet.
    void addFolder(const QString &path);
    /// The folder a station with this folder path goes under; null for the top level.
    QTreeWidgetItem *stationParent(const QString &folder) const;
    /// Adds the station's items as the reply's last step does, without sorting.
    void addStation(const QString &key);
    /// False when the store has no station with a name under the key.
    bool addStationToFolder(const QString &key);
    bool addStationToGroups(const QString &key);
    void makeStatusObject(const QString &key);
    void addStationItem(const QString &key, const QString &folder);
    /// The reference number in at least three digits, a blank and the name.
    static QString itemText(int referenceNumber, const QString &name);
    void sortTree();
    void finishReply();
    /// Gives back every reference the tree holds on status tags and drops its update list.
    void releaseStatusTags();

    // Live status.
    void setAlarmState(QTreeWidgetItem *item, bool inAlarm, const QString &colour);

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
    void selectItem(QTreeWidgetItem *item);
    void searchWordChosen(quintptr handle);
    QString blockList(QTreeWidgetItem *item) const;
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
    /// Station, group or picture item: the station number of its data, 0 when it has none.
    static int stationOf(const QTreeWidgetItem *item);
    static bool isNumeric(const QString &text);
    /// Invokes a slot of the main window by name, queued; false without a main window.
    bool callMainWindow(const char *slot, QGenericArgument first = QGenericArgument(),
                        QGenericArgument second = QGenericArgument(),
                        QGenericArgument third = QGenericArgument(),
                        QGenericArgument fourth = QGenericArgument()) const;
    /// Invokes a request slot of the server link by name, queued; false without a link.
    bool callLink(const char *slot, QGenericArgument first = QGenericArgument(),
                  QGenericArgument second = QGenericArgument(),
                  QGenericArgument third = QGenericArgument()) const;

    std::unique_ptr<Ui::SmartTreeView> m_ui;
    QPointer<DBMemory> m_store;
    QPointer<QWidget> m_mainWindow;
    WidgetRegistration m_registration;
    qint16 m_compression = -1;
    TagSubscription m_statusTags;
    QMap<QString, tofObject *> m_statusObjects;            ///< station key -> status object
    QMap<QString, QTreeWidgetItem *> m_groupItems;         ///< folder path ("|") -> folder
    QMultiHash<QString, QTreeWidgetItem *> m_stationItems; ///< station key -> its items
    QVector<QTreeWidgetItem *> m_searchItems;              ///< search handle - 1 -> item
    int m_currentStation = 0;
    MyLineEdit *m_searchBox = nullptr;
    MyCompleter *m_completer = nullptr;
    QMenu *m_itemMenu = nullptr;
    QPointer<QPushButton> m_menuButton;
    QHash<QPushButton *, QString> m_trendButtons;
    QHash<QPushButton *, QString> m_reportButtons;
    bool m_groupRightsMode = false;
    QMap<int, GroupRecord> m_groupRecords;
    QMap<QString, int> m_groupIdByPath;
    QMap<int, QString> m_groupPathById;
};
