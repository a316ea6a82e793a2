// Copyright (c) Vistrel developers
#include "net/displayanswers.h"

#include "link/answertable.h"
#include "net/answergroups.h"

// Joins the answer groups into one table on the first call and returns that same table afterwards.
const AnswerTable &displayAnswerTable()
{
    // Initialisation of a local static runs once, even when several threads arrive together.
    static const AnswerTable table = AnswerTable::fromGroups({
        &loginAnswers,     &dataStoreAnswers,     &stationTreeAnswers, &stationInfoAnswers,
        &alarmListAnswers, &alarmPriorityAnswers, &eventAnswers,       &communicationAnswers,
        &trendAnswers,     &qualityAnswers,       &reportAnswers,      &analysisAnswers,
        &userAnswers,      &mapAnswers,           &dutyRosterAnswers,  &calendarAnswers,
        &fileAnswers,
    });
    return table;
}
