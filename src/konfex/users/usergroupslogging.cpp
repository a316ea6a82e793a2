// Copyright (c) Vistrel developers
#include "users/usergroupslogging.h"

Q_LOGGING_CATEGORY(lcKonfexUserGroups, "konfex.usergroups", QtWarningMsg)
