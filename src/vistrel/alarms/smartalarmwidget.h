// Copyright (c) Vistrel developers
#pragma once
#include "data/privileges.h"
#include "lists/smartlistwidget.h"

#include <QMap>
#include <QModelIndex>
#include <QVector>

#include <memory>

namespace Ui {
class SmartAlarmWidget;
}
class AlarmContextMenu;
class AlarmListModel;
struct AlarmRow;
class DBMemory;
class QAbstractButton;
class QMenu;
class QTableView;
class QTimer;

/// The alarm list: a filter bar over a table of alarms, a column of tool buttons and a pager.
/// The server filters, sorts and pages; every change of filter, period, page, page size or
/// sort asks it again (286) and the answer (287) refills the table. From the table the
/// operator acknowledges (setpoints through the main window) and deletes (276) alarms, opens a
/// station's picture, and exports or prints all matching alarms, each asked for anew.
class SmartAlarmWidget : public SmartListWidget
{
    Q_OBJECT
public:
    /// How often the list is asked for again (milliseconds).
    static constexpr int refreshIntervalMs = 10000;

    /// `station`: empty, or a station as the station combo shows it (reference number in three
    /// digits, a blank, the name). `parent` is the main window: it receives the setpoint,
    /// picture and progress calls and lends its compression setting. Link and store are not
    /// owned; either may be null.
    SmartAlarmWidget(TcpClient *tcpClient, DBMemory *memory, const QString &station,
                     QWidget *parent, int iconSize);
    ~SmartAlarmWidget() override;

    AlarmListModel *model() const { return m_model; }
    QTimer *refreshTimer() const { return m_refreshTimer; }
    AlarmContextMenu *contextMenu() const { return m_contextMenu; }

public slots:
    void initAlarmView();
    void buildSmartAlarmList(qint16 iFunction, qint16 iCompressie, const QByteArray &events);
    void showAlarmContextMenu(const QPoint &pos);
    void addToFilter();
    void excludeFromFilter();
    void removeFromFilter();
    void resetFilter() override;
    void refreshAlarmView(qint16 iFunction);
    void setStationFilter(const QString &stationName);
    void deleteAlarms();
    void ackAlarms();
    void ackAlarm(const QModelIndex &index);
    void gotoStation();
    void dateChanged(const QDate &date);

protected:
    void changeEvent(QEvent *event) override;
    void addFilters(FilterList &filter) const override;
    const char *sortKey(int column) const override;
    void pauseRefresh(bool paused) override;
    void alignColumnsUnderFilters() override;

private slots:
    void toggleNoFilterButton(bool checked);

private:
    /// An answer for printing or export that came while the context menu was open.
    struct HeldAnswer
    {
        qint16 function = 0;
        QByteArray text;
    };
    struct SelectionCount
    {
        int selected = 0;
        int unacknowledged = 0;
    };

    // Construction.
    void initFilters();
    void fillStatusCombo();
    void fillPriorityCombo();
    void setUpTable();
    void setUpContextMenu();
    void hideUserColumns();

    // Filters.
    void filterOnContextCell(bool exclude);
    void applyCellFilter(int column, const QString &text, bool exclude);

    // Answers.
    void applyAnswer(qint16 iFunction, const QByteArray &text);
    QVector<AlarmRow> readRows(const QByteArray &text, int *startLine, int *totalLines) const;
    void showPage(QVector<AlarmRow> rows, int startLine, int totalLines);
    void printRows(QVector<AlarmRow> rows);
    void exportRows(QVector<AlarmRow> rows);
    void applyHeldAnswers();

    // Actions.
    SelectionCount countSelection() const;
    /// False, with the refusal in a box, without the right (write level) for the window's
    /// station; else whether the operator answers Yes to the question.
    bool confirmAction(Privilege privilege, const QString &refusal, const QString &question);
    /// The selected rows in ascending order.
    QVector<int> selectedRows() const;
    void tellLater(const QString &text);

    std::unique_ptr<Ui::SmartAlarmWidget> m_ui;
    AlarmListModel *m_model = nullptr;
    AlarmContextMenu *m_contextMenu = nullptr;
    QTimer *m_refreshTimer = nullptr;
    int m_contextRow = -1;
    int m_contextColumn = -1;
    bool m_menuOpen = false;
    QVector<HeldAnswer> m_heldAnswers;
    QMap<QString, QString> m_priorityDescriptions;
};
