// Copyright (c) Vistrel developers
#include "settings/pelgrinparam.h"

#include <QComboBox>

namespace konfex {

PelgrinParam::PelgrinParam(const ProgramParamMap &params, QWidget *parent)
    : GeneralParam(params, parent)
{
    setComPort(0);
}

PelgrinParam::~PelgrinParam() = default;

QWidget *PelgrinParam::createTabWidget()
{
    QTabWidget *tabs = buildTabWidget();
    connect(tabs, &QTabWidget::currentChanged, this, &PelgrinParam::getTabParamList);
    return tabs;
}

QWidget *PelgrinParam::makePage(const QList<ProgramParam> &params, const QString &section)
{
    m_lastPage = buildSectionPage(
        params, section, [this](QWidget *page) { buildPoortPage(page); },
        [this](QWidget *page) { buildProtocolPage(page); });
    return m_lastPage;
}

QString PelgrinParam::portItem(const QString &comName) const
{
    return comName;
}

QString PelgrinParam::comEntryName(const QString &item) const
{
    return item;
}

void PelgrinParam::buildPoortPage(QWidget *page)
{
    QComboBox *ports = buildPoortFields(page, Qt::AlignTop);
    connect(ports, &QComboBox::currentTextChanged, this, &PelgrinParam::setPoortComEditLine);
}

void PelgrinParam::buildProtocolPage(QWidget *page)
{
    QComboBox *ports = buildProtocolFields(page, QStringLiteral("Comport"));
    connect(ports, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &PelgrinParam::setCompoortSettings);
}

void PelgrinParam::setPoortComEditLine(QString text)
{
    showPoortComLine(text);
}

void PelgrinParam::setCompoortSettings(int index)
{
    showPortSettings(index);
}

void PelgrinParam::getTabParamList(int index)
{
    followTab(index);
}

} // namespace konfex
