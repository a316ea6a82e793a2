// Copyright (c) Vistrel developers
#include "net/answercatalogue.h"

#include "link/answertable.h"
#include "net/answergroups.h"

namespace konfex {

const AnswerTable &answerCatalogue()
{
    static const AnswerTable table = [] {
        using Group = QVector<AnswerHandler> (*)();
        const Group groups[] = {
            &logOnAnswers, &dataStoreAnswers,     &stationAnswers,         &xmlConfigurationAnswers,
            &userAnswers,  &serverProgramAnswers, &operatorDisplayAnswers,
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

} // namespace konfex
