// Copyright (c) Vistrel developers
#include "answerslots.h"

#include "link/answertable.h"
#include "net/displayanswers.h"

#include <QMetaMethod>
#include <QMetaObject>

// Checks a class's meta-object against the answer catalogue: each number is looked up, then the
// slots its row holds for the asked receiver are searched by signature. Faults are gathered rather
// than stopping at the first, so one call reports them all.
QStringList missingAnswerSlots(const QMetaObject &meta, const QList<quint16> &answerNumbers,
                               AnswerReceiver as)
{
    QStringList missing;
    const AnswerTable &table = displayAnswerTable();
    for (const quint16 number : answerNumbers) {
        const AnswerHandler *row = table.find(number);
        if (!row) {
            missing.append(QStringLiteral("%1 is no answer").arg(number));
            continue;
        }
        for (const AnswerSlot &answerSlot : answerSlots(*row)) {
            if (answerSlot.receiver != as)
                continue;
            const int index = meta.indexOfMethod(answerSlot.signature);
            // An unknown signature gives index -1; indexOfMethod also finds signals, so a signal
            // with that signature still counts as missing.
            const bool callable =
                index >= 0 && meta.method(index).methodType() != QMetaMethod::Signal;
            if (!callable)
                missing.append(
                    QStringLiteral("%1 %2").arg(number).arg(QLatin1String(answerSlot.signature)));
        }
    }
    return missing;
}
