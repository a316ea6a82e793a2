// Copyright (c) Vistrel developers
#pragma once
#include "host/iconsizehandle.h"
#include "lists/listpager.h"
#include "lists/perioddates.h"
// The registration hands out its link: the type must be complete wherever it is used.
#include "net/tcpclient.h"
#include "net/widgetregistration.h"

#include <QPointer>
#include <QSet>
#include <QStringList>
#include <QWidget>

#include <functional>

class DBMemory;
class FilterList;
class QAbstractButton;
class QAbstractItemModel;
class QAbstractTableModel;
class QComboBox;
class QDateEdit;
class QLabel;
class QMenu;
class QSpinBox;
class QTableView;
class QToolButton;

/// What the alarm list and the event list share: a filter bar over a table the server
/// filters, sorts and cuts into pages, a column of period and tool buttons and a pager. Every
/// change of period, page, page size or sort asks the server again; the subclass says what its
/// filter holds, which request carries it and what its answer does.
class SmartListWidget : public QWidget, public IconSizeHandle
{
    Q_OBJECT
    Q_INTERFACES(IconSizeHandle)
public:
    /// What a request and its answer are for (`iFunction`).
    enum Purpose : qint16 { ShowPage = 0, Print = 1, Export = 2 };
    /// How long after construction the lines that fit are first counted (milliseconds).
    static constexpr int firstSizingDelayMs = 100;
    /// Runs the context menu modally at the position (screen coordinates).
    using MenuRunner = std::function<void(QMenu &menu, const QPoint &globalPosition)>;
    /// The request of the link that carries the list's filter.
    using ListRequest = void (TcpClient::*)(qint16 widgetRef, qint16 iFunction, qint16 iCompressie,
                                            const QStringList &filter);

    QTableView *tableView() const { return m_controls.table; }
    const ListPager &pager() const { return m_pager; }
    /// The station the window was opened for; 0 for all.
    int stationNumber() const { return m_stationNumber; }
    /// Replaces the modal run of the context menu (tests run it without blocking).
    void setMenuRunner(MenuRunner runner) { m_menuRunner = std::move(runner); }
    /// The filter list that a request of the purpose sends now: the subclass's filters, then
    /// the page and the sort.
    QStringList filterList(qint16 iFunction) const;

public slots:
    void setIconSize(const QSize &iconSize) override;
    void refreshButtonPressed();
    void nextPage();
    void prevPage();
    void firstPage();
    void lastPage();
    void pageChanged(int iPageNr);
    void sortIndicatorChanged(int iLogIndex, Qt::SortOrder sortOrder);
    void nrLinesChanged(const QString &newValue);
    /// Asks where to, then for every matching row to export there.
    void exportList();
    virtual void resetFilter() = 0;

protected:
    /// The widgets of the subclass's form that the shared behaviour works on. `noFilter` may be
    /// null (the event list always filters on its dates).
    struct Controls
    {
        QTableView *table = nullptr;
        QComboBox *pages = nullptr;
        QLabel *pageTotal = nullptr;
        QSpinBox *lines = nullptr;
        QAbstractButton *firstPage = nullptr;
        QAbstractButton *previousPage = nullptr;
        QAbstractButton *nextPage = nullptr;
        QAbstractButton *lastPage = nullptr;
        QToolButton *day = nullptr;
        QToolButton *week = nullptr;
        QToolButton *month = nullptr;
        QToolButton *year = nullptr;
        QToolButton *noFilter = nullptr;
        QToolButton *last10 = nullptr;
        QToolButton *last20 = nullptr;
        QToolButton *last30 = nullptr;
        QToolButton *print = nullptr;
        QToolButton *refresh = nullptr;
        QToolButton *exportRows = nullptr;
        QDateEdit *dateBegin = nullptr;
        QDateEdit *dateEnd = nullptr;
        QComboBox *stations = nullptr;
    };

    /// Registers with the link; `request` carries the list's filter. `parent` is the main
    /// window: it lends its compression setting. Link and store are not owned; either may be null.
    SmartListWidget(TcpClient *tcpClient, DBMemory *memory, QWidget *parent, ListRequest request);
    ~SmartListWidget() override;

    /// The controls of a list form, which names them alike in both lists.
    template <class Form>
    static Controls controlsOf(const Form &form, QToolButton *noFilter)
    {
        return {form.tableView,   form.cbPage,        form.lbTotal,      form.spNrLines,
                form.pbFirstPage, form.pbPrev,        form.pbNext,       form.pbLastPage,
                form.dayButton,   form.weekButton,    form.monthButton,  form.yearButton,
                noFilter,         form.last10Button,  form.last20Button, form.last30Button,
                form.printButton, form.refreshButton, form.exportButton, form.dateBegin,
                form.dateEnd,     form.cboStation};
    }
    /// Takes the form's widgets once the subclass has set its form up and wires the pager and
    /// the print button. The period buttons are wired apart, once their first check states are
    /// set.
    void setUpControls(const Controls &controls);
    void connectPeriodButtons();
    /// The table shows the model, never sorts itself and asks anew on a click on a header.
    void setUpTable(QAbstractItemModel *model, int sortColumn);
    /// `station` as the station combo shows it: reference number in three digits, a blank,
    /// the name.
    void readStationNumber(const QString &station);
    void fillStationCombo();
    /// The station to filter on: the station's name when an item of the combo is chosen, else
    /// the typed text.
    QString stationFilterText() const;
    /// The numbers in a "|"-separated list of the user's hidden columns.
    static QSet<int> columnNumbers(const QString &list);

    /// Asks for the list after the current event, as every internal trigger does.
    void requestList(qint16 iFunction = ShowPage);
    void refreshList(qint16 iFunction);
    virtual void addFilters(FilterList &filter) const = 0;
    /// The server's sort key for a column.
    virtual const char *sortKey(int column) const = 0;
    /// Stops (and starts again) what asks anew by itself while the window waits for the user.
    virtual void pauseRefresh(bool paused) { Q_UNUSED(paused) }
    /// Whether an answer of the purpose is still awaited: prints and exports are asked for
    /// once, and only while the window asked.
    bool awaitsAnswer(qint16 iFunction) const;
    /// Forgets a print or export on its way (the connection that would answer it ended).
    void forgetPendingRequests();
    /// Shows the model's rows in the print preview, each column no wider than `widestColumn`,
    /// and ends the print asked for.
    void printTable(QAbstractTableModel &model, int widestColumn, const QString &title);

    void updatePageSelector();
    /// Takes the lines that fit as page size and asks again when they changed.
    void adoptLinesThatFit();
    /// Checks the period's button alone and shows the period up to today.
    void choosePeriod(QAbstractButton *button, PeriodDates::Period period);
    /// Called after a period button showed its period.
    virtual void periodChosen() {}
    void uncheckPeriodButtons();
    void setPeriod(int days);
    void chooseLast(QAbstractButton *button);
    virtual void alignColumnsUnderFilters() = 0;
    bool isActiveSubWindow() const;
    /// The main window's compression setting; `withoutMainWindow` when there is none.
    qint16 compressionLevel(qint16 withoutMainWindow = 0) const;

    void resizeEvent(QResizeEvent *event) override;

    QPointer<QWidget> m_mainWindow;
    QPointer<DBMemory> m_memory;
    WidgetRegistration m_registration;
    MenuRunner m_menuRunner;
    ListPager m_pager;
    int m_sortColumn = 0;
    bool m_sortAscending = false;
    int m_stationNumber = 0;
    /// A print asked for and not yet answered.
    bool m_printPending = false;
    /// Where the export asked for and not yet answered goes; empty when none is.
    QString m_exportFile;

private slots:
    void printButtonClicked();
    void toggleDayButton(bool value);
    void toggleWeekButton(bool value);
    void toggleMonthButton(bool value);
    void toggleYearButton(bool value);
    void toggle10Button(bool value);
    void toggle20Button(bool value);
    void toggle30Button(bool value);

private:
    int visibleLines() const;

    Controls m_controls;
    ListRequest m_listRequest;
    int m_linesThatFit = -1;
    bool m_linesChosen = false;
};
