// Copyright (c) Vistrel developers
#pragma once
#include <QByteArray>
#include <QMap>
#include <QString>

/// What the demo server tells the configuration program: its users' rights and the template
/// list. Demo data, listed in the README.
namespace demokonfex {

/// The configuration program's privileges of a demo user (number -> 1 read, 2 write bits).
QMap<int, int> privileges(const QString &userName);
/// The template list as answer 133 carries it: "PROTOCOL;file;file|PROTOCOL;file". It holds
/// every template the demo stations name, so that enrolling them warns of none.
QByteArray templateList();
/// The template file of that name, with or without its extension (any case), as answer 378
/// carries it; empty for a template the list does not hold.
QByteArray templateFile(const QString &name);

} // namespace demokonfex
