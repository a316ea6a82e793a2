// Copyright (c) Vistrel developers
#pragma once

/// Makes the icons of the alarm windows available (the library is linked statically), with
/// those of the paged lists they use.
void initAlarmResources();
