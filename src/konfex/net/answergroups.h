// Copyright (c) Vistrel developers
#pragma once
#include "link/answerhandler.h"

#include <QVector>

namespace konfex {

/// The main window's and the windows' message box, which several groups of answers reach.
inline constexpr char messageboxSlot[] = "Messagebox(QString,int)";

/// A row of this catalogue: the window under the widget reference gets the fields after it,
/// queued.
inline AnswerHandler queuedAnswer(quint16 number, const QVector<wire::FieldType> &fieldsAfterRef,
                                  const char *slot)
{
    return windowAnswer(number, fieldsAfterRef, slot, Delivery::Queued);
}

// Rows of the catalogue, grouped by the windows they serve.
QVector<AnswerHandler> logOnAnswers();
QVector<AnswerHandler> dataStoreAnswers();
QVector<AnswerHandler> stationAnswers();
QVector<AnswerHandler> xmlConfigurationAnswers();
QVector<AnswerHandler> userAnswers();
QVector<AnswerHandler> serverProgramAnswers();
QVector<AnswerHandler> operatorDisplayAnswers();

} // namespace konfex
