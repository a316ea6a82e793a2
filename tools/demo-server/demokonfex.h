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
/// The template list as answer 133 carries it: "PROTOCOL;file;file|PROTOCOL;file".
QByteArray templateList();

} // namespace demokonfex
