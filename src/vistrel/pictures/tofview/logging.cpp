// Copyright (c) Vistrel developers
#include "pictures/tofview/logging.h"

Q_LOGGING_CATEGORY(lcTofParse, "pictures.tof.parse", QtWarningMsg)
Q_LOGGING_CATEGORY(lcTofWindow, "pictures.tof.window", QtWarningMsg)
