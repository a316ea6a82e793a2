// Copyright (c) Vistrel developers
#pragma once

class AnswerTable;

/// The catalogue of answers the operator display understands, built once.
const AnswerTable &displayAnswerTable();
