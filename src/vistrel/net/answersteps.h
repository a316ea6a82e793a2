// Copyright (c) Vistrel developers
#pragma once

class AnswerContext;

// Custom steps that several answer groups share. Each runs in place of the plain routing, with
// the answer's fields already read.
namespace answersteps {

/// Routes the answer as its row says unless the field at `index` (a text, payload or list) is
/// empty: such an answer carries nothing the receiver could use.
void deliverUnlessEmpty(AnswerContext &context, int index);

template<int index>
void unlessEmpty(AnswerContext &context)
{
    deliverUnlessEmpty(context, index);
}

/// Data answers: a window that was destroyed without deregistering can no longer close the
/// progress display it opened for its requests, so it is closed here; an unknown reference
/// changes nothing.
void deliverOrCloseProgress(AnswerContext &context);

/// List pages whose purpose field (index 1) asks for printing open a modal print preview in the
/// window, so those are delivered queued; pages to show or export keep the row's delivery.
void deliverPageQueuedForPrint(AnswerContext &context);

} // namespace answersteps
