// Copyright (c) Vistrel developers
#pragma once
#include "net/widgetregistration.h"

#include <QMap>
#include <QPointer>
#include <QStringList>
#include <QWidget>

#include <memory>

namespace Ui {
class BlockWidget;
}
class DBMemory;
class QTimer;
class QTreeWidgetItem;
class TcpClient;
struct BlockReading;

/// Blocking and unblocking of stations: the chosen stations under their groups with their
/// block state, marks to block or unblock them, and the time the last command was sent. It
/// asks the server for fourteen block tags per station (318/319) every ten seconds; a command
/// is a setpoint on the station's block command tag through the main window, followed by a
/// request to collect the station's history.
class BlockWidget : public QWidget
{
    Q_OBJECT
public:
    enum Column {
        GroupColumn,
        StationColumn,
        StatusColumn,
        ProgressColumn,
        BlockColumn,
        UnblockColumn,
        LastSentColumn,
        SentStampsColumn,
        MethodColumn,
        ColumnCount
    };

    /// `stations`: station keys joined by ";". `parent` is the main window: progress,
    /// setpoints and the compression setting (property "Compressie"). The icon size changes
    /// nothing: the buttons keep 32 by 32 pixels.
    BlockWidget(TcpClient *client, DBMemory *memory, int iconSize, const QString &stations,
                QWidget *parent);
    ~BlockWidget() override;

public slots:
    void Block_clicked();
    void UnBlock_clicked();
    void NoAction_clicked();
    void Enroll_clicked();
    /// Colours columns 0 to 6: 1 plain, 2 and 3 yellow (changing), 4 red (blocked).
    void Color(QTreeWidgetItem *item, int code);
    void setIconSize(const QSize &iconSize);
    void currentItemChanged(QTreeWidgetItem *current, QTreeWidgetItem *previous);
    void treeItemChanged(QTreeWidgetItem *ti, int iCol);
    /// Answer 319: the first record names the tags, each further one holds a station key and
    /// a value and a reference per name.
    void responseBlockData(qint16 iCompressie, const QByteArray &baDesc);
    void updateBlockData();

private:
    void buildTree();
    void evaluateRow(QTreeWidgetItem *row);
    void showState(QTreeWidgetItem *row, int code, const QString &text);
    void mark(Qt::CheckState block, Qt::CheckState unblock);
    QList<QTreeWidgetItem *> stationRows() const;
    bool isAvailable(const QTreeWidgetItem *row) const;
    /// The row's command: its value and block tag name; false when nothing is marked.
    bool command(const QTreeWidgetItem *row, QString *value, QString *name) const;
    void sendSetpoint(const QString &tagRef, const QString &value, int station);
    /// Whether the user may block and unblock; when not, the user is told so.
    bool mayBlock();

    std::unique_ptr<Ui::BlockWidget> m_ui;
    QPointer<DBMemory> m_dataStore;
    QPointer<QWidget> m_mainWindow;
    WidgetRegistration m_registration;
    qint16 m_compression = -1;
    QTimer *m_refreshTimer = nullptr;
    QStringList m_stations;
    QStringList m_blockTagNames;
    /// "<station key>.<block tag name>" -> value, and -> the tag's server reference.
    QMap<QString, QString> m_blockValues;
    QMap<QString, QString> m_blockReferences;
};
