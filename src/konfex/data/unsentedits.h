// Copyright (c) Vistrel developers
#pragma once
// The mark is shared with the operator display, whose connection-loss message names the
// windows that held unsent typing.
#include "core/unsentedits.h"
