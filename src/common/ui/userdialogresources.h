// Copyright (c) Vistrel developers
#pragma once

/// Registers the icons of the user administration dialogs both programs build
/// (":/usersandgroups/..."); safe to call more than once.
void initUserDialogResources();
