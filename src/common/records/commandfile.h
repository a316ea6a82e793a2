// Copyright (c) Vistrel developers
#pragma once
#include <QString>

namespace records {

/// Writes a small XML command document (who asks, the command and a response block) into
/// `directory` as `fileName`. The file appears under its name only when complete: it is written
/// to a temporary file that then replaces any file of that name. `fileName` must be a plain
/// file name; the user reference is written when not 0 and the device when not empty, both
/// escaped like the command. `response` is inserted as it is and must be well-formed XML (or
/// empty). False, with the reason in `errorMessage`, when nothing was written.
bool writeCommandFile(const QString &directory, const QString &fileName, quint16 userRefId,
                      const QString &deviceId, const QString &command, const QString &response,
                      QString *errorMessage = nullptr);

} // namespace records
