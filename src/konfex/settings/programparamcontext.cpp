// Copyright (c) Vistrel developers
#include "settings/programparamcontext.h"

#include "settings/programparamstrategy.h"

namespace konfex {

// Passes the dialog's calls on to the one strategy it owns, without a null check.
ProgramParamContext::ProgramParamContext(ProgramParamStrategy *strategy)
    : m_strategy(strategy)
{}

// Defaulted here because unique_ptr needs the complete strategy type to delete it.
ProgramParamContext::~ProgramParamContext() = default;

QWidget *ProgramParamContext::createTabWidget()
{
    return m_strategy->createTabWidget();
}

ProgramParamMap ProgramParamContext::params() const
{
    return m_strategy->params();
}

} // namespace konfex
