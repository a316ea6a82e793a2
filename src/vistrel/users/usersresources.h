// Copyright (c) Vistrel developers
#pragma once

/// Registers the icons of the user administration windows; safe to call more than once.
void initUsersResources();
