// Copyright (c) Vistrel developers
#pragma once
#include "data/privileges.h"
#include "lists/listpager.h"
#include "lists/perioddates.h"
// The registration hands out its link: the type must be complete wherever it is used.
#include "net/tcpclient.h"
#include "net/widgetregistration.h"

#include <QMap>
#include <QModelIndex>
#include <QPointer>
#include <QVector>
#include <QWidget>

#include <functional>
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
class SmartAlarmWidget : public QWidget
{
    Q_OBJECT
public:
    /// What a request and its answer are for (`iFunction`).
    enum Purpose : qint16 { ShowPage = 0, Print = 1, Export = 2 };
    /// How often the list is asked for again (milliseconds).
    static constexpr int refreshIntervalMs = 10000;
    /// How long after construction the lines that fit are first counted (milliseconds).
    static constexpr int firstSizingDelayMs = 100;
    /// Runs the context menu modally at the position (screen coordinates).
    using MenuRunner = std::function<void(QMenu &menu, const QPoint &globalPosition)>;

    /// `station`: empty, or a station as the station combo shows it (reference number in three
    /// digits, a blank, the name). `parent` is the main window: it receives the setpoint,
    /// picture and progress calls and lends its compression setting. Link and store are not
    /// owned; either may be null.
    SmartAlarmWidget(TcpClient *tcpClient, DBMemory *memory, const QString &station,
                     QWidget *parent, int iconSize);
    ~SmartAlarmWidget() override;

    AlarmListModel *model() const { return m_model; }
    QTableView *tableView() const;
    const ListPager &pager() const { return m_pager; }
    int stationNumber() const { return m_stationNumber; }
    QTimer *refreshTimer() const { return m_refreshTimer; }
    AlarmContextMenu *contextMenu() const { return m_contextMenu; }
    /// Replaces the modal run of the context menu (tests run it without blocking).
    void setMenuRunner(MenuRunner runner) { m_menuRunner = std::move(runner); }
    /// The filter list that a request of the purpose sends now.
    QStringList filterList(qint16 iFunction) const;

public slots:
    void initAlarmView();
    void buildSmartAlarmList(qint16 iFunction, qint16 iCompressie, const QByteArray &events);
    void setIconSize(const QSize &iconSize);
    void showAlarmContextMenu(const QPoint &pos);
    void addToFilter();
    void excludeFromFilter();
    void removeFromFilter();
    void resetFilter();
    void refreshButtonPressed();
    void refreshAlarmView(qint16 iFunction);
    void exportAlarms();
    void nextPage();
    void prevPage();
    void firstPage();
    void lastPage();
    void pageChanged(int iPageNr);
    void setStationFilter(const QString &stationName);
    void sortIndicatorChanged(int iLogIndex, Qt::SortOrder sortOrder);
    void nrLinesChanged(const QString &newValue);
    void deleteAlarms();
    void ackAlarms();
    void ackAlarm(const QModelIndex &index);
    void gotoStation();
    void dateChanged(const QDate &date);

protected:
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;

private slots:
    void toggleDayButton(bool value);
    void toggleWeekButton(bool value);
    void toggleMonthButton(bool value);
    void toggleYearButton(bool value);
    void toggleNoFilterButton(bool checked);
    void toggle10Button(bool value);
    void toggle20Button(bool value);
    void toggle30Button(bool value);
    void printButtonClicked();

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
    void fillStationCombo();
    void fillStatusCombo();
    void fillPriorityCombo();
    void setUpTable();
    void setUpContextMenu();
    void hideUserColumns();

    // Requests and paging.
    /// Asks for the list after the current event, as every internal trigger does.
    void requestList(qint16 iFunction = ShowPage);
    void updatePageSelector();
    int computeLinesPerPage() const;
    /// Takes the lines that fit as page size and asks again when they changed.
    void adoptLinesThatFit();
    void setPeriod(int days);
    void uncheckPeriodButtons();
    /// Checks the period's button alone and shows the period.
    void choosePeriod(QAbstractButton *button, PeriodDates::Period period);
    void chooseLast(QAbstractButton *button);
    void filterOnContextCell(bool exclude);
    void applyCellFilter(int column, const QString &text, bool exclude);
    void alignColumnsUnderFilters();
    bool isActiveSubWindow() const;
    qint16 compressionLevel(qint16 withoutMainWindow) const;

    // Answers.
    void applyAnswer(qint16 iFunction, const QByteArray &text);
    QVector<AlarmRow> readRows(const QByteArray &text, int *startLine, int *totalLines) const;
    void showPage(QVector<AlarmRow> rows, int startLine, int totalLines);
    void printRows(QVector<AlarmRow> rows);
    void exportRows(QVector<AlarmRow> rows);
    void applyHeldAnswers();
    /// Forgets a print or export on its way (the connection that would answer it ended).
    void forgetPendingRequests();

    // Actions.
    SelectionCount countSelection() const;
    /// False, with the refusal in a box, without the right (write level) for the window's
    /// station; else whether the operator answers Yes to the question.
    bool confirmAction(Privilege privilege, const QString &refusal, const QString &question);
    /// The selected rows in ascending order.
    QVector<int> selectedRows() const;
    void tellLater(const QString &text);

    std::unique_ptr<Ui::SmartAlarmWidget> m_ui;
    QPointer<QWidget> m_mainWindow;
    QPointer<DBMemory> m_memory;
    WidgetRegistration m_registration;
    AlarmListModel *m_model = nullptr;
    AlarmContextMenu *m_contextMenu = nullptr;
    MenuRunner m_menuRunner;
    QTimer *m_refreshTimer = nullptr;
    ListPager m_pager;
    int m_sortColumn = 0;
    bool m_sortAscending = false;
    bool m_linesChosenByUser = false;
    int m_stationNumber = 0;
    int m_contextRow = -1;
    int m_contextColumn = -1;
    bool m_menuOpen = false;
    bool m_printPending = false;
    QString m_csvFileName;
    QVector<HeldAnswer> m_heldAnswers;
    QMap<QString, QString> m_priorityDescriptions;
};
