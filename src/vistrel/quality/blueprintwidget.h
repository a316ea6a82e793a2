// Copyright (c) Vistrel developers
#pragma once
#include "net/tcpclient.h" // WidgetRegistration needs the whole class
#include "net/widgetregistration.h"
#include "records/blueprintresult.h"

#include <QMap>
#include <QPointer>
#include <QWidget>

#include <memory>

namespace Ui {
class BluePrintWidget;
}
class DBMemory;
class QTableWidgetItem;

/// The expected-value (blueprint) overview of a station: the server's results against the
/// station's rules, all of them or the anomalies from a chosen day, with the advice of a chosen
/// result and its placeholders filled in.
class BluePrintWidget : public QWidget
{
    Q_OBJECT
public:
    /// `lokRef` 0 or less lists every station's results.
    BluePrintWidget(TcpClient *tcpClient, DBMemory *dbMemory, int lokRef,
                    QWidget *parent = nullptr);
    ~BluePrintWidget() override;

    /// The advice with "[REGDATE]", "[BPVALUE]" and "[BPUNIT]" filled in from the result.
    static QString adviceText(const BluePrintResult &result);

public slots:
    void onRefresh();
    void responseBluePrint(qint16 iCompressie, QByteArray qbData);
    void updateAdvice(int iRef);
    void itemClicked(QTableWidgetItem *qwi);
    void selectedDateChanged();
    void selectedDatePageChanged(int year, int month);
    void allClicked(bool b);
    void anomalyClicked(bool b);
    void resetTableView();
    void clearTableView();

private:
    void initTableHeader();
    void addResultRow(int row, const BluePrintResult &result);

    std::unique_ptr<Ui::BluePrintWidget> m_ui;
    QPointer<QWidget> owner;
    WidgetRegistration m_registration;
    DBMemory *dbMemory = nullptr;
    int lokRef = 0;
    QMap<int, BluePrintResult> results;
};
