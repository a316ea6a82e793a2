// Copyright (c) Vistrel developers
#pragma once
#include "settings/generalparam.h"

namespace konfex {

/// The communicator's pages in the program parameter dialog: its port list names each line
/// "Poort" and the line's number.
class CommunicatorParam : public GeneralParam
{
    Q_OBJECT
public:
    explicit CommunicatorParam(const ProgramParamMap &params, QWidget *parent = nullptr);
    ~CommunicatorParam() override;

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
