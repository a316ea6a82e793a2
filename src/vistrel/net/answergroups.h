// Copyright (c) Vistrel developers
#pragma once
#include "link/answerhandler.h"

#include <QVector>

// Rows of the answer catalogue, grouped by the windows they serve.
QVector<AnswerHandler> loginAnswers();
// A group declared here takes part in the display's catalogue only once displayAnswerTable lists
// it.
QVector<AnswerHandler> dataStoreAnswers();
QVector<AnswerHandler> stationTreeAnswers();
QVector<AnswerHandler> stationInfoAnswers();
QVector<AnswerHandler> alarmListAnswers();
QVector<AnswerHandler> alarmPriorityAnswers();
QVector<AnswerHandler> eventAnswers();
QVector<AnswerHandler> communicationAnswers();
QVector<AnswerHandler> trendAnswers();
QVector<AnswerHandler> qualityAnswers();
QVector<AnswerHandler> reportAnswers();
// Its rows are plain window rows, with neither progress nor custom steps.
QVector<AnswerHandler> analysisAnswers();
QVector<AnswerHandler> userAnswers();
QVector<AnswerHandler> mapAnswers();
QVector<AnswerHandler> dutyRosterAnswers();
QVector<AnswerHandler> calendarAnswers();
// Picture files reach their window unpacked, whereas analysis files are passed on still packed,
// together with their compression level.
QVector<AnswerHandler> fileAnswers();
