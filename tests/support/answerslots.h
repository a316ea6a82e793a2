// Copyright (c) Vistrel developers
#pragma once
#include "link/answerhandler.h"

#include <QList>
#include <QStringList>

struct QMetaObject;

/// The answer slots of the display's catalogue that a class does not offer, for the tests of
/// each window: answers reach their slots by name and exact argument types, so a slot that is
/// missing or declared with other types fails silently at run time.
///
/// For each answer number, every slot that the catalogue row can call on a receiver of the
/// given role is looked up in `meta` (slots and invokable methods, inherited ones included).
/// Returns one line per missing slot, "<number> <signature>", and "<number> is no answer" for
/// a number the catalogue does not hold. The main-window role also covers the progress slots
/// of the answers named.
QStringList missingAnswerSlots(const QMetaObject &meta, const QList<quint16> &answerNumbers,
                               AnswerReceiver as = AnswerReceiver::Window);
