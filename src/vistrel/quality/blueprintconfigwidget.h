// Copyright (c) Vistrel developers
#pragma once
#include "net/tcpclient.h" // WidgetRegistration needs the whole class
#include "core/fieldcheck.h"
#include "net/widgetregistration.h"
#include "records/blueprintrule.h"

#include <QMap>
#include <QPointer>
#include <QWidget>

#include <memory>

namespace Ui {
class BluePrintConfigWidget;
}
class DBMemory;
class QTableWidgetItem;

/// The expected-value (blueprint) rule editor: a station's rules as an editable table, with the
/// clipboard, pick lists for period and operation and a properties dialog; saving compares the
/// table with the server's copy, lists additions, changes and removals for confirmation and
/// sends them. Rows match the server's rules by the id in their Description cell; new rules
/// carry negative ids until stored.
class BluePrintConfigWidget : public QWidget
{
    Q_OBJECT
public:
    enum Column {
        DescriptionColumn,
        SourceColumn,
        ValueColumn,
        UnitColumn,
        PeriodColumn,
        OperationColumn,
        DurationColumn,
        AdviceColumn,
        RegistrationColumn,
        EmptyColumn,
        ColumnCount
    };

    BluePrintConfigWidget(TcpClient *tcpClient, DBMemory *dbMemory, int lokRef,
                          QWidget *owner = nullptr);
    ~BluePrintConfigWidget() override;

    // Row operations, shared with the properties dialog.
    /// Reads the row into `rule`; false past the last row or for a row without a Description
    /// cell. A rule the server holds is read as the server gave it but for the cells the user
    /// changed.
    bool getRow(int row, BluePrintRule &rule) const;
    /// Why a cell the operator changed in a row cannot be saved, "<column>: <problem>"; empty
    /// when every changed cell can travel. Cells that still show the server's rule pass.
    QString typedProblem(int row) const;
    /// The rule of each typed column, by column; the properties dialog checks its fields by
    /// the same rules.
    static QMap<int, fieldcheck::Rule> columnRules();
    /// The text a column shows for a rule.
    static QString cellText(const BluePrintRule &rule, Column column);
    /// Writes the rule into the row, appending rows up to it.
    void setRow(int row, const BluePrintRule &rule);
    /// The first row carrying the id; the row count when none does.
    int findRow(int id) const;
    /// One below the smallest negative id of the table; -1 when there is none.
    int nextNewId() const;
    /// Writes the rule into the row of its id (appended when new) and selects it.
    void putRule(const BluePrintRule &rule);
    void selectRow(int row);

public slots:
    void onRefresh();
    void stationChanged(int);
    void responseBluePrintConfig(qint16 iCompressie, QByteArray qbData);
    void onSave();
    void responseSaveBluePrintConfig(qint16 iStatus);
    void addNewClicked();
    void itemDoubleClicked(QTableWidgetItem *qwi);
    void cellPressed(int row, int column);
    void cellActivated(int row, int column);
    void currentCellChanged(int, int, int previousRow, int previousColumn);
    void copy();
    void cut();
    void paste();
    void del();
    void resetTableView();
    void clearTableView();

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    bool canWrite() const;
    /// The write right for the station of the list's current entry (0: the window's station).
    bool canWriteStation() const;
    int currentStation() const;
    void initTableHeader();
    void emptyCells();
    void showPickList(int row, int column);
    /// The choice of the pick list open on the cell becomes the cell's, and the list closes.
    void takePickChoice(int row, int column);
    /// What the cells' pick lists and editor still hold becomes the cells', as leaving them
    /// would make it.
    void takeTypedCells();
    /// Period or operation code of a pick-list text; false for an unknown text.
    static bool codeOf(int column, const QString &text, int *code);
    void runProperties(const BluePrintRule &rule, int rowCount);
    /// Takes into `rule`, read from the row, the server's own fields wherever the row's cells
    /// still show them.
    void keepServerFields(int row, BluePrintRule &rule) const;

    std::unique_ptr<Ui::BluePrintConfigWidget> m_ui;
    QPointer<QWidget> owner;
    WidgetRegistration m_registration;
    DBMemory *dbMemory = nullptr;
    int lokRef = 0;
    QMap<int, BluePrintRule> serverRules;
};
