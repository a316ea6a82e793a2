// Copyright (c) Vistrel developers
#pragma once
#include "host/iconsizehandle.h"
#include "stations/stationlinewindow.h"

#include <QPersistentModelIndex>
#include <QString>

#include <functional>
#include <memory>

namespace Ui {
class ChannelWidget;
}
class ChannelListModel;
class ChannelListText;
class QTimer;

/// The channel list of one station, a view on its `ChannelListModel`: the setpoints in their
/// groups with the value the station reports (column 2) and the value the central system holds
/// (column 3, editable). The
/// operator sends changed or all central values, connects and disconnects the station's line,
/// compares with a stored list or the default values (column 4), takes values over from it,
/// stores the central values under a name and prints the list. Requests go to the server link
/// by slot name; setpoints through the main window's `sendSetpoint`, which checks the rights
/// again. The list asks for itself every ten seconds while no value is being edited.
class ChannelWidget : public StationLineWindow, public IconSizeHandle
{
    Q_OBJECT
    Q_INTERFACES(IconSizeHandle)
public:
    /// `stationNumber` as decimal text; `mainWindow` receives setpoints and messages by slot
    /// name. Link and store are not owned; either may be null. The window deletes itself when
    /// it is closed.
    ChannelWidget(TcpClient *tcpClient, DBMemory *dataStore, const QString &stationNumber,
                  int iconSize, QWidget *mainWindow);
    ~ChannelWidget() override;

    ChannelListModel &model() { return *m_model; }

public slots:
    // Answers of the server link.
    void buildChannelList(qint16 iCompressie, const QByteArray &channelData);
    void loadStoredChannelList(quint16 iLokRef, const QString &reqList, qint16 iCompressie,
                               const QByteArray &channelList);

    /// A width of 0 or less means 32 by 32 pixels.
    void setIconSize(const QSize &iconSize) override;
    void print();
    void refresh();
    /// Opens the editor of a channel's central value.
    void treeItemDoubleClicked(const QModelIndex &index);
    void sendSetpoints(bool b);
    /// The one-second tick: line state, buttons and the periodic refresh.
    void updateStatusInfo();
    void BelKnop(bool b);
    void VerbreekKnop(bool);
    /// Leaving a row takes what was typed there: formatted and compared.
    void currentItemChanged(const QModelIndex &current, const QModelIndex &previous);

    // Stored lists and default values.
    void predefKanaalChanged(const QString &text);
    /// A press on a stored value offers to take it over.
    void mousePressItemInTree(const QModelIndex &index);
    void overnemenGeladenLijst();
    void overnemenSetpoint();
    void opslaanSetpoints(bool b);
    void requestDefaultChannels();

protected:
    void resizeEvent(QResizeEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
    /// Values typed and not sent are dropped only when the operator says so.
    void closeEvent(QCloseEvent *event) override;

private:
    // Building and updating the list.
    void applyHeader(const ChannelListText &list, bool firstBuild);
    void applySendState(const QString &field);
    void applyHolder(const QString &holder, bool firstBuild);
    void showConnectionState();
    void finishFirstBuild();
    /// Formats what was typed into the channel and compares it with the station's value.
    void checkChannel(const QModelIndex &index);

    // Sending and storing.
    void sendClosingRequest(bool release) override;
    /// A request of this window: the link, the window's reference and the station.
    using Request = std::function<void(TcpClient &link, qint16 reference, quint16 station)>;
    /// Sends the request through the link, queued; false without a link.
    bool request(const Request &call);
    /// Asks the server for the list: "*" the first time, "$" a refresh, else the closing flags.
    void requestList(const QString &option);
    void sendSetpoint(const QString &tag, const QString &value, int privilege);

    // Helpers.
    void setEditing(const QModelIndex &index);
    /// Takes what the channel's editor holds and closes it.
    void closeEditor(const QModelIndex &index);
    /// Takes, formats and compares every value still in an editor, and closes the editors.
    void takeTypedValues();
    /// Marks the window for the main window while it holds typing not sent (an editor typed
    /// into, or a value typed or taken over).
    void markUnsent(bool typing = false);

    std::unique_ptr<Ui::ChannelWidget> m_ui;
    bool m_listHeldHere = false;
    int m_connectionState = 0;
    QTimer *m_statusTimer = nullptr;
    ChannelListModel *m_model = nullptr; ///< child
    /// The channel whose stored value the take-over menu offers.
    QPersistentModelIndex m_menuItem;
    bool m_editing = false;
    bool m_storedListLoaded = false;
    int m_tickCount = 0;
    bool m_connectable = true;
};
