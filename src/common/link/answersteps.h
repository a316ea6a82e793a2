// Copyright (c) Vistrel developers
#pragma once

class AnswerContext;

// Custom steps that answer rows of any catalogue share. Each runs in place of the plain routing,
// with the answer's fields already read.
namespace answersteps {

/// Routes the answer as its row says unless the field at `index` (a text, payload or list) is
/// empty: such an answer carries nothing the receiver could use.
void deliverUnlessEmpty(AnswerContext &context, int index);

template<int index>
void unlessEmpty(AnswerContext &context)
{
    deliverUnlessEmpty(context, index);
}

/// Routes the answer as its row says only when the number at `index` (a station) is above 0:
/// an answer about station 0 or below belongs to no station.
void deliverWhenPositive(AnswerContext &context, int index);

template<int index>
void whenPositive(AnswerContext &context)
{
    deliverWhenPositive(context, index);
}

/// Data answers: a window that was destroyed without deregistering can no longer close the
/// progress display it opened for its requests, so it is closed here; an unknown reference
/// changes nothing.
void deliverOrCloseProgress(AnswerContext &context);

} // namespace answersteps
