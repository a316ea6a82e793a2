// Copyright (c) Vistrel developers
#include "net/answercatalogue.h"

#include "link/answertable.h"
#include "net/answergroups.h"

namespace konfex {

// Joins the seven groups of answers into one table on the first call; later calls return a
// reference to that same static table.
const AnswerTable &answerCatalogue()
{
    static const AnswerTable table = AnswerTable::fromGroups({
        &logOnAnswers,
        &dataStoreAnswers,
        &stationAnswers,
        &xmlConfigurationAnswers,
        &userAnswers,
        &serverProgramAnswers,
        &operatorDisplayAnswers,
    });
    return table;
}

} // namespace konfex
