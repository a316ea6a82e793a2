// Copyright (c) Vistrel developers
#pragma once
#include "net/widgetregistration.h"

#include <QPointer>
#include <QString>
#include <QWidget>

#include <memory>

namespace Ui {
class ChannelWidget;
}
class ChannelListText;
struct ChannelRecord;
class DBMemory;
class QTimer;
class QTreeWidgetItem;
class TcpClient;

/// The channel list of one station: its setpoints in their groups with the value the station
/// reports (column 2) and the value the central system holds (column 3, editable). The
/// operator sends changed or all central values, connects and disconnects the station's line,
/// compares with a stored list or the default values (column 4), takes values over from it,
/// stores the central values under a name and prints the list. Requests go to the server link
/// by slot name; setpoints through the main window's `sendSetpoint`, which checks the rights
/// again. The list asks for itself every ten seconds while no value is being edited.
class ChannelWidget : public QWidget
{
    Q_OBJECT
public:
    /// Tree columns: 5 to 8 are hidden and hold a channel row's bounds, type and tag
    /// reference; a row is a channel row exactly when its tag reference is not empty.
    enum Column {
        NameColumn,
        UnitColumn,
        StationColumn,
        CentralColumn,
        StoredColumn,
        MinimumColumn,
        MaximumColumn,
        TypeColumn,
        TagColumn,
        ColumnCount
    };

    /// `stationNumber` as decimal text; `mainWindow` receives setpoints and messages by slot
    /// name. Link and store are not owned; either may be null. The window deletes itself when
    /// it is closed.
    ChannelWidget(TcpClient *tcpClient, DBMemory *dataStore, const QString &stationNumber,
                  int iconSize, QWidget *mainWindow);
    ~ChannelWidget() override;

public slots:
    // Answers of the server link.
    void buildChannelList(qint16 iCompressie, const QByteArray &channelData);
    void loadStoredChannelList(quint16 iLokRef, const QString &reqList, qint16 iCompressie,
                               const QByteArray &channelList);

    /// A width of 0 or less means 32 by 32 pixels.
    void setIconSize(const QSize &iconSize);
    void print();
    void refresh();
    void treeItemDoubleClicked(QTreeWidgetItem *ti, int iRow);
    void sendSetpoints(bool b);
    /// The one-second tick: line state, buttons and the periodic refresh.
    void updateStatusInfo();
    void BelKnop(bool b);
    void VerbreekKnop(bool);
    void currentItemChanged(QTreeWidgetItem *current, QTreeWidgetItem *previous);

    // Stored lists and default values.
    void predefKanaalChanged(const QString &text);
    void mousePressItemInTree(QTreeWidgetItem *item, int column);
    void overnemenGeladenLijst();
    void overnemenSetpoint();
    void opslaanSetpoints(bool b);
    void requestDefaultChannels();

protected:
    void resizeEvent(QResizeEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    // Building and updating the tree.
    void applyHeader(const ChannelListText &list, bool firstBuild);
    void applySendState(const QString &field);
    void applyHolder(const QString &holder, bool firstBuild);
    void showConnectionState();
    void addChannel(const ChannelRecord &record);
    void updateChannel(const ChannelRecord &record);
    QTreeWidgetItem *groupRow(const QString &group);
    void finishFirstBuild();
    void setHeaderTexts(const QString &storedList);

    // Comparing.
    /// Formats the row's central value and marks it against the station value.
    void checkRow(QTreeWidgetItem *row);
    /// Marks the central value equal (plain) or different (red, with its group).
    void markRow(QTreeWidgetItem *row, bool equal);
    void restoreGroup(QTreeWidgetItem *row);
    void takeOver(QTreeWidgetItem *row);

    // Sending and storing.
    /// The items "tag|raw value" of the rows, all or only the changed ones; empty with the
    /// operator told when a value may not go out.
    bool collectItems(bool changedOnly, QStringList *items);
    void sendClosingRequest(bool connectedHere);
    /// Asks the server to connect ("1") or disconnect ("0") the station's line.
    void sendLineRequest(const QString &value);
    /// The stored list text "tag|raw value;..." of the central values; empty with the
    /// operator told when a value cannot be stored.
    bool storedListText(QString *text);

    // Helpers.
    QList<QTreeWidgetItem *> channelRows() const;
    QTreeWidgetItem *findChannel(const QString &tagRef) const;
    int station() const;
    int lineState(const char *field) const;
    bool mayWrite(int privilege) const;
    void setEditing(QTreeWidgetItem *row);
    void closeEditor(QTreeWidgetItem *row);
    void warn(const QString &text);

    std::unique_ptr<Ui::ChannelWidget> m_ui;
    QPointer<QWidget> m_mainWindow;
    QString m_stationNumber;
    bool m_listHeldHere = false;
    int m_sendState = 0;
    int m_connectionState = 0;
    bool m_connectedHere = false;
    QTimer *m_statusTimer = nullptr;
    QTreeWidgetItem *m_menuItem = nullptr;
    bool m_editing = false;
    WidgetRegistration m_registration;
    QPointer<DBMemory> m_dataStore;
    bool m_storedListLoaded = false;
    int m_tickCount = 0;
    bool m_connectable = true;
    bool m_closingRequestSent = false;
};
