// Copyright (c) Vistrel developers
#include "pictures/svg/logging.h"

Q_LOGGING_CATEGORY(lcSvgWindow, "pictures.svgwindow", QtWarningMsg)
