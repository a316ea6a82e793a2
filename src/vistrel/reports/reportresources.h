// Copyright (c) Vistrel developers
#pragma once

/// Registers the report windows' icons (the library is static, so its resources need a call).
void initReportResources();
