// Copyright (c) Vistrel developers
#pragma once
// The registration hands out its link: the type must be complete wherever it is used.
#include "net/tcpclient.h"
#include "net/widgetregistration.h"

#include <QDateTime>
#include <QList>
#include <QPersistentModelIndex>
#include <QPointer>
#include <QStringList>
#include <QWidget>

#include <functional>

class DBMemory;
class NumberFilterProxyModel;
class QAbstractButton;
class QAbstractItemModel;
class QAction;
class QComboBox;
class QDateEdit;
class QLabel;
class QMenu;
class QTableView;
class SortFilterProxyModel;

/// What the event list and the logbook share: every row of a period is loaded at once and then
/// filtered, sorted and paged here, so that a period inside the loaded one asks the server
/// nothing. The base keeps the filter and page models over the subclass's item model, the
/// pager, the period buttons and dates, the station filter and the context menu's filter
/// actions; the subclass says how a period is asked for and which fields show a filter.
class ClientListWidget : public QWidget
{
    Q_OBJECT
public:
    /// Runs the context menu modally at the position (screen coordinates).
    using MenuRunner = std::function<void(QMenu &menu, const QPoint &globalPosition)>;

    ~ClientListWidget() override;

    SortFilterProxyModel *filterModel() const { return m_filterModel; }
    NumberFilterProxyModel *pageModel() const { return m_pageModel; }
    QDateTime loadedBegin() const { return m_loadedBegin; }
    QDateTime loadedEnd() const { return m_loadedEnd; }
    const QStringList &categories() const { return m_categories; }
    QMenu *contextMenu() const { return m_contextMenu; }
    void setMenuRunner(MenuRunner runner) { m_menuRunner = std::move(runner); }

public slots:
    void addToFilter();
    void removeFromFilter();
    virtual void resetFilter() = 0;
    /// `stationName` as the station combo shows it, or a bare name.
    void setStationFilter(const QString &stationName);
    void nextPage();
    void prevPage();
    void firstPage();
    void lastPage();
    void pageChanged(int iPageNr);
    void toggleDayButton(bool checked);
    void toggleWeekButton(bool checked);
    void toggleMonthButton(bool checked);
    void toggleYearButton(bool checked);

protected:
    /// The widgets of the subclass's form that the shared behaviour works on.
    struct Controls
    {
        QTableView *table = nullptr;
        QComboBox *pages = nullptr;
        QLabel *pageTotal = nullptr;
        QAbstractButton *firstPage = nullptr;
        QAbstractButton *previousPage = nullptr;
        QAbstractButton *nextPage = nullptr;
        QAbstractButton *lastPage = nullptr;
        QDateEdit *dateBegin = nullptr;
        QDateEdit *dateEnd = nullptr;
        QComboBox *stations = nullptr;
        QAbstractButton *day = nullptr;
        QAbstractButton *week = nullptr;
        QAbstractButton *month = nullptr;
        QAbstractButton *year = nullptr;
        QAbstractButton *refresh = nullptr;
        QAbstractButton *print = nullptr;
        QAbstractButton *exportRows = nullptr;
        /// The buttons of which one at most is checked: the periods and any others.
        QList<QAbstractButton *> periodButtons;
    };

    /// `parent` is the main window: it lends its compression setting. The store is not owned.
    ClientListWidget(DBMemory *memory, QWidget *parent);

    /// The controls of a form that names them as the event list's and the logbook's forms do;
    /// the dates, the station combo and the period buttons are the subclass's to set.
    template<typename Form>
    static Controls namedControls(const Form &form)
    {
        Controls controls;
        controls.table = form.tableView;
        controls.pages = form.cbPage;
        controls.pageTotal = form.lbTotal;
        controls.firstPage = form.pbFirstPage;
        controls.previousPage = form.pbPrev;
        controls.nextPage = form.pbNext;
        controls.lastPage = form.pbLastPage;
        controls.day = form.dayButton;
        controls.week = form.weekButton;
        controls.month = form.monthButton;
        controls.year = form.yearButton;
        controls.refresh = form.refreshButton;
        controls.print = form.printButton;
        controls.exportRows = form.exportButton;
        return controls;
    }
    /// Takes the form's widgets once the subclass has set its form up and gives the shared
    /// buttons their icons.
    void setUpControls(const Controls &controls);
    /// The day, week, month and year buttons show their periods up to today.
    void connectPeriodButtons();
    /// Puts the filter and the page models over `rows` into the table and wires the pager.
    /// `exactMatchColumn` is the column a chosen station must equal.
    void setUpTable(QAbstractItemModel *rows, int exactMatchColumn);

    // The period.
    static QDate today();
    /// The dates from `firstDays` (0 or less) before today to today, today the latest begin.
    void initPeriodDates(int firstDays);
    /// Bounds the filter to the date edits, newest first; asks for the period unless loaded.
    void applyPeriod();
    virtual void requestPeriod(const QDate &begin, const QDate &end) = 0;
    /// Checks the button alone, shows `days` (0 or less) up to today and the first page.
    void choosePeriod(QAbstractButton *chosen, int days);
    /// Shows `days` (0 or less) up to today and the first page.
    void showPeriod(int days);
    /// Checks the button alone among the period buttons, sending no signal.
    void chooseOnly(QAbstractButton *chosen);

    // Filters.
    /// Filters on the station as the combo shows it: exactly when one of its stations is
    /// chosen, else on the typed text.
    void applyStationChoice();
    virtual void showFilterInFields(int column, const QString &value) = 0;
    /// Clears every filter of the models, the station choice and the period, whose dates then
    /// run from `beginDays` (0 or less) before today to today.
    void clearFilters(int beginDays);

    // Paging.
    void showFirstPage();
    void updatePageSelector();
    int pageSizeThatFits() const;

    // The context menu.
    /// Builds it: the filter actions (the reset one under `resetText`), the subclass's own
    /// actions, the properties action that the subclass connects.
    void createContextMenu(const QString &resetText, const QList<QAction *> &ownActions);
    QAction *propertiesAction() const { return m_propertiesAction; }
    /// Keeps the item model's cell under the point and runs the menu there.
    void runContextMenu(const QPoint &point);
    /// The item model's cell under the last menu click; invalid when there was none.
    const QPersistentModelIndex &contextIndex() const { return m_contextIndex; }
    /// The cell of the last menu as the table shows it now; invalid when it is not shown.
    QModelIndex contextPageIndex() const;
    /// The item-model row under a table index (of the pager); -1 when there is none.
    int sourceRow(const QModelIndex &pageIndex) const;

    /// Takes the category list of an answer; false when it holds none.
    bool readCategories(qint16 iCompressie, const QByteArray &baLines);
    /// The main window's compression setting; 0 without one.
    qint16 compressionLevel() const;

    QPointer<DBMemory> m_memory;
    QPointer<QWidget> m_mainWindow;
    WidgetRegistration m_registration;
    QStringList m_categories;
    SortFilterProxyModel *m_filterModel = nullptr;
    NumberFilterProxyModel *m_pageModel = nullptr;
    QDateTime m_loadedBegin;
    QDateTime m_loadedEnd;

private:
    QAbstractItemModel *m_rows = nullptr;
    Controls m_controls;
    int m_exactMatchColumn = 0;
    QPersistentModelIndex m_contextIndex; ///< the item model's cell under the last menu click
    QAction *m_addAction = nullptr;
    QAction *m_removeAction = nullptr;
    QAction *m_resetAction = nullptr;
    QAction *m_propertiesAction = nullptr;
    QMenu *m_contextMenu = nullptr;
    MenuRunner m_menuRunner;
};
