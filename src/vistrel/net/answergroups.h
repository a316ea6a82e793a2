// Copyright (c) Vistrel developers
#pragma once
#include "net/answerhandler.h"

#include <QVector>

// Rows of the answer catalogue, grouped by the windows they serve.
QVector<AnswerHandler> dataStoreAnswers();
