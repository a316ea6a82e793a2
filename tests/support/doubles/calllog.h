// Copyright (c) Vistrel developers
#pragma once
#include <QStringList>

/// The calls that test doubles received, in order, as short texts ("update:90").
using CallLog = QStringList;
