// Copyright (c) Vistrel developers
#pragma once
#include <QMap>
#include <QStringList>

class QComboBox;

namespace konfex {

/// The choices the communicator's and alarm handler's port settings share: the baud rates, the
/// server's physical ports, and how a stored value selects one of them.
namespace portchoices {

/// The baud rates offered, lowest first.
QStringList baudRates();
/// Selects the first item whose text ends with the value (letter case ignored); false when
/// none does.
bool selectEndingWith(QComboBox *box, const QString &value);
/// Adds an item per named physical port: "COM3 (modem)", or the bare name without description.
void addPhysicalPorts(QComboBox *box, const QMap<QString, QString> &physical);
/// The item of the physical port with that COM number and a description ("COM3 (modem)");
/// -1 when there is none.
int physicalPortIndex(const QComboBox *box, int comNumber);

} // namespace portchoices

} // namespace konfex
