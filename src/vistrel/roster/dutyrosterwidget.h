// Copyright (c) Vistrel developers
#pragma once
#include "net/tcpclient.h" // WidgetRegistration needs the whole class
#include "net/widgetregistration.h"
#include "roster/rostertables.h"

#include <QPointer>
#include <QWidget>

#include <memory>

class DBMemory;
class QAction;
class QMenu;
class QPoint;
namespace Ui {
class DutyRosterWidget;
}
namespace rostergrid {
enum class Scale;
}

/// The duty roster window of a plain server: duty groups and members, the half-hour roster of
/// each group by day, week, month and year, schedule patterns, and the alarm programming
/// through which the server routes each alarm code to a duty group. It asks for the server's
/// tables once, when built, and sends every change back at once.
class DutyRosterWidget : public QWidget
{
    Q_OBJECT
public:
    /// Cell and header data the grid and the alarm table keep beside their texts.
    static constexpr int markRole = Qt::UserRole + 1;

    DutyRosterWidget(TcpClient *tcpClient, DBMemory *dbMemory, QWidget *parent = nullptr);
    ~DutyRosterWidget() override;

    const RosterTables &tables() const { return m_tables; }
    /// Whether the logged-on user may change the roster (privilege 16, write), asked anew.
    bool canChangeRoster() const;

public slots:
    void LeesDatabases(QString startStamp, QString endStamp, qint16 iCompressie, QByteArray baDienst,
                       QByteArray baAlrmBelD, QByteArray baDG, QByteArray baAlarmBel,
                       QByteArray baAlarmProg, QByteArray baAlrmCode);
    void responseDutyRoster(qint16 iCompressie, QByteArray baDutyRoster);
    void responseDutyRosterUsers(qint16 iCompressie, QByteArray baUsers);
    void responseDutyRosterUsersCond(qint16 iCompressie, QByteArray baUsers);
    void setIconSize(QSize iconSize);
    void SchedularTask(int index);
    void ChangeDutyView();
    void ChangeMultiDutyView(const QPoint &point);
    void Add_ToDienst();
    void Remove_FromDienst();
    void ChangeGroepLeden(int nummer, int change);
    void ChangeGroeps();
    void Alarmgroepen(int rowprog);
    void ViewDienstGroep(int row, int kolom);
    void ViewDienstGroep();
    void ViewDienstGroep(int row, int kolom, int change);
    void buildDutyRoster(int selectgroup, int index);
    void buildDutyRosterMG();
    void JaarSchaal();
    void buildDutyRoster();
    void responseSaveDutyRoster(qint16 iStatus);
    void responseSaveAlrmCode(qint16 iStatus);
    void ViewAlarmProg();
    void responseSaveDGTXT(qint16 iStatus);
    void SaveDGTXT();
    void SaveMeerdereDGTXT(QString datum);
    void ChangeDateSchaal(int nrday);
    void CommandSendTestAlarm(QString text, QString prioriteit, QString alarmcode);
    void responseSaveAlarmProg(qint16 iStatus);
    void Insertrow(int row);
    void Deleterow(int row);

private:
    qint16 compression() const;
    TcpClient *client() const;
    rostergrid::Scale scale() const;
    void sendAllDutyGroups();
    void sendDutyGroup(int slot, bool keep, bool showGroup);
    void sendGroupText(const QString &text);
    void uploadMonth(const QString &month, int slot, int count);
    void rebuild();
    void prepareGrid(bool singleGroup);
    QVector<int> listedGroups() const;
    int currentGroupSlot() const;
    bool inSingleGroupDayView() const;
    void setDuty(const QList<class QTableWidgetItem *> &cells, bool add);
    void fillGroupRow(int row, int slot, const QDate &date);
    void fillMemberRows(int slot, const QDate &date);
    /// The slot of a group named by code or slot; -1 when it names none of 0 to 100.
    int groupSlotOf(int nummer) const;
    void showUnknownGroup(int value);

    std::unique_ptr<Ui::DutyRosterWidget> m_ui;
    WidgetRegistration m_registration;
    QPointer<DBMemory> m_dbMemory;
    QPointer<QWidget> m_mainWindow;
    RosterTables m_tables;
    qint16 pendingGroupCode = 0;
    qint16 pendingChange = 0;
    QMenu *dutyMenu = nullptr;
    QAction *actAddToDienst = nullptr;
    QAction *actRemoveFromDienst = nullptr;
};
