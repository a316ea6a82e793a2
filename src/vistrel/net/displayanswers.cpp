// Copyright (c) Vistrel developers
#include "net/displayanswers.h"

#include "link/answertable.h"
#include "net/answergroups.h"

const AnswerTable &displayAnswerTable()
{
    static const AnswerTable table = [] {
        using Group = QVector<AnswerHandler> (*)();
        const Group groups[] = {
            &loginAnswers,     &dataStoreAnswers,     &stationTreeAnswers, &stationInfoAnswers,
            &alarmListAnswers, &alarmPriorityAnswers, &eventAnswers,       &communicationAnswers,
            &trendAnswers,     &qualityAnswers,       &reportAnswers,      &analysisAnswers,
            &userAnswers,      &mapAnswers,           &dutyRosterAnswers,  &calendarAnswers,
            &fileAnswers,
        };
        AnswerTable built;
        for (const Group group : groups) {
            for (const AnswerHandler &handler : group())
                built.add(handler);
        }
        return built;
    }();
    return table;
}
