// Copyright (c) Vistrel developers
#pragma once
#include "settings/programparamlist.h"

#include <memory>

class QWidget;

namespace konfex {

class ProgramParamStrategy;

/// Holds the strategy by which the program parameter dialog shows one program's list.
class ProgramParamContext
{
public:
    /// Takes the strategy over.
    explicit ProgramParamContext(ProgramParamStrategy *strategy);
    virtual ~ProgramParamContext();

    QWidget *createTabWidget();
    ProgramParamMap params() const;
    ProgramParamStrategy *strategy() const { return m_strategy.get(); }

private:
    std::unique_ptr<ProgramParamStrategy> m_strategy;
};

} // namespace konfex
