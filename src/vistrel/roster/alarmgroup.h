// Copyright (c) Vistrel developers
#pragma once
#include "ui/fieldtable.h"

#include <QDialog>
#include <QMap>
#include <QStringList>

#include <memory>

namespace Ui {
class alarmgroup;
}

/// The calendar of one alarm code: name, office hours per weekday, working week, holidays,
/// period, reporting times and the forced state.
class alarmgroup : public QDialog
{
    Q_OBJECT
public:
    explicit alarmgroup(QWidget *parent = nullptr);
    ~alarmgroup() override;

    /// Shows the record of alarm code `code`; without canSave there is no OK.
    void setRecord(int code, const QStringList &fields, bool canSave);
    /// The record with the edited fields 2 to 34 written into it.
    QStringList record(QStringList fields) const;

public slots:
    void accept() override;
    /// The typed field OK checks, with its rule: the alarm code's name.
    QVector<fieldtable::Field> typedFields() const;

private:
    /// The texts the form shows now, by field number (2 to 34): what `record` compares with
    /// what it showed at opening, so that a field left alone keeps the record's own text (an
    /// empty time, a time not on the minute, a flag other than "0" and "1").
    QMap<int, QString> shownFields() const;

    std::unique_ptr<Ui::alarmgroup> m_ui;
    QMap<int, QString> m_opened;
};
