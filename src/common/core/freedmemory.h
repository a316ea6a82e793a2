// Copyright (c) Vistrel developers
#pragma once

namespace freedmemory {

/// Hands the heap memory that is free at its end or in whole pages back to the system. The
/// allocator keeps what a closed window freed for later use; a display that runs for weeks
/// should not hold on to the peak of its busiest hour.
void giveBack();

} // namespace freedmemory
