// Copyright (c) Vistrel developers
#include "settings/communicatorparam.h"

#include <QComboBox>

namespace konfex {

CommunicatorParam::CommunicatorParam(const ProgramParamMap &params, QWidget *parent)
    : GeneralParam(params, parent)
{
    setComPort(0);
}

CommunicatorParam::~CommunicatorParam() = default;

QWidget *CommunicatorParam::createTabWidget()
{
    QTabWidget *tabs = buildTabWidget();
    connect(tabs, &QTabWidget::currentChanged, this, &CommunicatorParam::getTabParamList);
    return tabs;
}

QWidget *CommunicatorParam::makePage(const QList<ProgramParam> &params, const QString &section)
{
    m_lastPage = buildSectionPage(
        params, section, [this](QWidget *page) { buildPoortPage(page); },
        [this](QWidget *page) { buildProtocolPage(page); });
    return m_lastPage;
}

QString CommunicatorParam::portItem(const QString &comName) const
{
    const int port = portNumber(comName);
    return port > 0 ? QStringLiteral("Poort%1").arg(port) : QString();
}

QString CommunicatorParam::comEntryName(const QString &item) const
{
    const int port = portNumber(item);
    return port > 0 ? QStringLiteral("COM%1").arg(port) : QString();
}

void CommunicatorParam::buildPoortPage(QWidget *page)
{
    QComboBox *ports = buildPoortFields(page, Qt::Alignment());
    connect(ports, &QComboBox::currentTextChanged, this, &CommunicatorParam::setPoortComEditLine);
}

void CommunicatorParam::buildProtocolPage(QWidget *page)
{
    QComboBox *ports = buildProtocolFields(page, QStringLiteral("Poort"));
    connect(ports, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &CommunicatorParam::setCompoortSettings);
}

void CommunicatorParam::setPoortComEditLine(QString text)
{
    showPoortComLine(text);
}

void CommunicatorParam::setCompoortSettings(int index)
{
    showPortSettings(index);
}

void CommunicatorParam::getTabParamList(int index)
{
    followTab(index);
}

} // namespace konfex
