// Copyright (c) Vistrel developers
#include "settings/portchoices.h"

#include <QComboBox>

namespace konfex {

namespace portchoices {

// Fills and searches the port settings' combo boxes by item text alone. No data is stored with an
// item, so the text addPhysicalPorts() builds is the very form physicalPortIndex() looks for.
QStringList baudRates()
{
    return {QStringLiteral("300"),   QStringLiteral("1200"),  QStringLiteral("1800"),
            QStringLiteral("2400"),  QStringLiteral("4800"),  QStringLiteral("7200"),
            QStringLiteral("9600"),  QStringLiteral("14400"), QStringLiteral("19200"),
            QStringLiteral("38400"), QStringLiteral("57600"), QStringLiteral("115200"),
            QStringLiteral("128000")};
}

bool selectEndingWith(QComboBox *box, const QString &value)
{
    for (int i = 0; i < box->count(); ++i) {
        if (box->itemText(i).endsWith(value, Qt::CaseInsensitive)) {
            box->setCurrentIndex(i);
            return true;
        }
    }
    return false;
}

void addPhysicalPorts(QComboBox *box, const QMap<QString, QString> &physical)
{
    // QMap is walked in key order, so the ports are listed as strings sort: COM10 comes before
    // COM2.
    for (auto it = physical.cbegin(); it != physical.cend(); ++it) {
        if (!it.key().isEmpty())
            box->addItem(it->isEmpty() ? it.key() : QStringLiteral("%1 (%2)").arg(it.key(), *it));
    }
}

int physicalPortIndex(const QComboBox *box, int comNumber)
{
    // The space and bracket close the number: 1 gives "COM1 (", which "COM10 (modem)" does not
    // start with. A bare "COM1" is not found either.
    const QString prefix = QStringLiteral("COM%1 (").arg(comNumber);
    for (int i = 0; i < box->count(); ++i) {
        if (box->itemText(i).startsWith(prefix, Qt::CaseInsensitive))
            return i;
    }
    return -1;
}

} // namespace portchoices

} // namespace konfex
