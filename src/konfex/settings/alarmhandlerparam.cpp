// Copyright (c) Vistrel developers
#include "settings/alarmhandlerparam.h"

namespace konfex {

AlarmHandlerParam::AlarmHandlerParam(const ProgramParamMap &params, QWidget *parent)
    : ProgramParamStrategy(params, parent)
{}

AlarmHandlerParam::~AlarmHandlerParam() = default;

} // namespace konfex
