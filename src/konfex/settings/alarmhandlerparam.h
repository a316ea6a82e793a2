// Copyright (c) Vistrel developers
#pragma once
#include "settings/programparamstrategy.h"

namespace konfex {

/// The alarm handler's strategy of the program parameter dialog: no pages at all, so the
/// dialog returns the list as it came (rewritten in list order).
class AlarmHandlerParam : public ProgramParamStrategy
{
public:
    explicit AlarmHandlerParam(const ProgramParamMap &params, QWidget *parent = nullptr);
    ~AlarmHandlerParam() override;

    QWidget *createTabWidget() override { return nullptr; }
};

} // namespace konfex
