// Copyright (c) Vistrel developers
#pragma once

class AnswerContext;

// Custom steps of the display's own catalogue; the steps any catalogue shares are in
// link/answersteps.h.
namespace answersteps {

/// List pages whose purpose field (index 1) asks for printing open a modal print preview in the
/// window, so those are delivered queued; pages to show or export keep the row's delivery.
void deliverPageQueuedForPrint(AnswerContext &context);

} // namespace answersteps
