// Copyright (c) Vistrel developers
#include "crypto/logging.h"

Q_LOGGING_CATEGORY(lcCrypto, "crypto.cipher", QtWarningMsg)
