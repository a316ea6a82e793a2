// Copyright (c) Vistrel developers
#pragma once

/// Makes the icons of the event windows available (the library is linked statically), with
/// those of the paged lists they use.
void initEventResources();
