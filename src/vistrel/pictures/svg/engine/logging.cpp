// Copyright (c) Vistrel developers
#include "pictures/svg/engine/logging.h"

// Picture files are outside input: their problems are warnings that never stop a load.
Q_LOGGING_CATEGORY(lcSvg, "pictures.svg", QtWarningMsg)
