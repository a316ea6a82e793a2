// Copyright (c) Vistrel developers
#pragma once

class AnswerTable;

namespace konfex {

/// The catalogue of answers the configuration program understands, built once. Every answer is
/// delivered queued, in arrival order: its receivers open message boxes, windows that wait for
/// an end marker rely on the order, and the dispatcher is never entered again from inside.
const AnswerTable &answerCatalogue();

} // namespace konfex
