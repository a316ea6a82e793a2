// Copyright (c) Vistrel developers
#pragma once

/// Makes the icons of the paged lists available (the library is linked statically): the
/// period, last-N, paging, refresh, print and export buttons.
void initListResources();
