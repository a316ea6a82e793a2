// Copyright (c) Vistrel developers
#pragma once
// The registration hands out its link: the type must be complete wherever it is used.
#include "net/tcpclient.h"
#include "net/widgetregistration.h"

#include <QSize>
#include <QWidget>

#include <memory>

namespace Ui {
class ReportModuleWidget;
}
class DBMemory;
class QStandardItemModel;
class QTableView;

/// A station's standard report: the day, week, month or year figures the server computes
/// (209/210), shown as a table in a vertical or horizontal layout, printed through the table
/// print preview and exported as CSV.
class ReportModuleWidget : public QWidget
{
    Q_OBJECT
public:
    /// Link and store are not owned; either may be null (without a link the form is inert).
    ReportModuleWidget(TcpClient *client, DBMemory *store, const QString &station,
                       QWidget *parent, int iconSize);
    ~ReportModuleWidget() override;

    qint16 widgetRef() const { return m_registration.widgetRef(); }
    QStandardItemModel *model() const { return m_model; }
    QTableView *tableView() const;
    /// The CSV text of the report: the period title, then the table's rows.
    QByteArray csvText() const;

public slots:
    void responseStandardReport(qint16 iCompressie, quint16 iLokRef, qint16 iReportType,
                                const QByteArray &baReport);
    void setIconSize(const QSize &iconSize);
    void doRefresh();
    void toggleMaandButton(bool);
    void toggleWeekButton(bool b);
    void toggleJaarButton(bool b);
    void toggleDagButton(bool b);
    void toggleVerticalButton(bool);
    void toggleHorizontalButton(bool);
    void print();
    void exportReport();

private:
    void choosePeriod(bool checked, class QPushButton *chosen);
    void invokeRefresh();

    std::unique_ptr<Ui::ReportModuleWidget> m_ui;
    WidgetRegistration m_registration;
    DBMemory *m_store;
    QString m_station;
    QStandardItemModel *m_model;
};
