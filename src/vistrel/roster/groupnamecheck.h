// Copyright (c) Vistrel developers
#pragma once
#include <QString>
#include <QStringList>

/// Why a duty group name cannot be stored, or empty when it can: the group texts have no escape
/// for "|" and ";", every listed group needs a name, and the window finds groups by name.
enum class GroupNameProblem { None, Separator, Empty, InUse };
GroupNameProblem groupNameProblem(const QString &name, const QStringList &usedNames);
