// Copyright (c) Vistrel developers
#pragma once
#include "core/filesave.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>

class QWidget;

/// The open and save questions of the list editors (tags, CIW, stations, users) and what they
/// tell about the file, asked through the prompter. Opening never touches the caller's table:
/// it only hands over what was read, so that a file that is missing or unreadable leaves the
/// table as it was.
namespace listfileprompts {

/// Asks for a list file (".csv") and reads it whole. Nothing when the user cancels; when the
/// file does not exist or cannot be read, says so under `title` and returns nothing.
std::optional<QByteArray> askAndRead(QWidget *parent, const QString &title);
/// Asks where to save a list file; ".csv" is added when missing; empty when cancelled.
QString askSaveName(QWidget *parent);
/// Writes the file and tells how it went; `error` is what making `content` reported (an empty
/// content is no file). False when nothing was written.
bool write(QWidget *parent, const QString &title, const QString &fileName,
           const QByteArray &content, filesave::Access access, const QString &error = QString());
/// Names the lines of a file that could not be read; nothing when there are none.
void reportErrorLines(QWidget *parent, const QString &title, const QList<int> &lines);
/// True when nothing unsent is in the way, or the user lets the unsent changes go for
/// `action` ("Opening a file", "Refresh").
bool mayDiscard(QWidget *parent, const QString &title, const QString &action, bool unsent);

} // namespace listfileprompts
