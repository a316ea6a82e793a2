// Copyright (c) Vistrel developers
#pragma once
#include "roster/alarmprogramcells.h"

#include <QDialog>
#include <QPointer>

#include <memory>

class DutyRosterWidget;
namespace Ui {
class alarmprog;
}

/// The alarm programming table: shows the window's 1000 routing rows, inserts and deletes rows
/// in the window at once, changes rows through the row editor and, on OK, gives back the rows
/// with its cells written into them.
class Alarmprog : public QDialog
{
    Q_OBJECT
public:
    /// Marks a row the row editor emptied (on its first cell).
    static constexpr int emptiedRole = Qt::UserRole + 2;

    explicit Alarmprog(DutyRosterWidget *parent);
    ~Alarmprog() override;

    QVector<AlarmProgramLine> writtenBack(QVector<AlarmProgramLine> rows) const;

public slots:
    void cellChanged(int row, int column);
    void cellChangedPt(int row, int column, int, int);
    void A_Insertrow();
    void A_Deleterow();
    void InputBox();
    void TestAlarmBox();

private:
    void fillTable();
    void setCell(int row, int column, const alarmprogram::Cell &cell);
    QString storedValue(int row, int column) const;

    std::unique_ptr<Ui::alarmprog> m_ui;
    QPointer<DutyRosterWidget> m_window;
    QMap<QString, QString> m_conditionNames;
    alarmprogram::Lookups m_lookups;
    bool m_canChange = false;
};
