// Copyright (c) Vistrel developers
#pragma once
#include "analysis/analysischoice.h"
#include "ui/fieldtable.h"

#include <QDateTime>
#include <QDialog>
#include <QPointer>
#include <QStringList>

#include <memory>

namespace Ui {
class AnalysePeriode;
}
class TcpClient;

/// Chooses what the analysis player replays: the analysis (grouped by the group part of its
/// file name, listed by the server), the period, the step (minutes) and the play interval
/// (seconds). The player opens it without the choice to change its period.
class AnalysePeriode : public QDialog
{
    Q_OBJECT
public:
    AnalysePeriode(QObject *serverLink, bool withChoice, QWidget *parent = nullptr);
    ~AnalysePeriode() override;

    /// The file name of the chosen analysis as the server listed it; "" for none.
    QString selectedAnalysis() const;
    void period(QDateTime &start, QDateTime &end) const;
    int stepSize() const;
    int interval() const;
    /// The typed numbers OK checks, each with its rule: the step and the interval.
    QVector<fieldtable::Field> typedFields() const;
    void setPeriod(const QDateTime &start, const QDateTime &end);
    void setStepSize(int minutes);
    void setInterval(int seconds);
    /// "stored\Pumps_North.ana" gives the group "Pumps" and the name "North"; no group is
    /// "Main"; "{}" in the group is "|".
    static void splitAnalysisName(const QString &fileName, QString &group, QString &name);

public slots:
    void okButton();
    void groupChanged(int iSelection);
    void responseAnalysisObjects(qint16 iCompressie, QByteArray baNames);

private:
    std::unique_ptr<Ui::AnalysePeriode> m_ui;
    QPointer<TcpClient> m_client;
    qint16 m_widgetRef = 0;
    AnalysisChoice m_choice;
};
