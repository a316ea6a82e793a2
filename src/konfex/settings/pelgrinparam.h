// Copyright (c) Vistrel developers
#pragma once
#include "settings/generalparam.h"

namespace konfex {

/// The Pelgrin program's pages in the program parameter dialog: its port list shows the key names
/// of the COM entries, and its line and modem fields keep to the top of their cells.
class PelgrinParam : public GeneralParam
{
    Q_OBJECT
public:
    explicit PelgrinParam(const ProgramParamMap &params, QWidget *parent = nullptr);
    ~PelgrinParam() override;

    QWidget *createTabWidget() override;

protected:
    QWidget *makePage(const QList<ProgramParam> &params, const QString &section) override;
    QString portItem(const QString &comName) const override;
    QString comEntryName(const QString &item) const override;

private slots:
    void setPoortComEditLine(QString text);
    void setCompoortSettings(int index);
    void getTabParamList(int index);

private:
    void buildPoortPage(QWidget *page);
    void buildProtocolPage(QWidget *page);

    QWidget *m_lastPage = nullptr;
};

} // namespace konfex
