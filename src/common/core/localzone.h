// Copyright (c) Vistrel developers
#pragma once

namespace localzone {

/// Names the system's zone file in TZ when TZ is not set. Without it the C library looks at
/// /etc/localtime again for every local time it converts (a file status call each), which makes
/// reading a long series of local stamps many times slower; named, the file is read once. The
/// zone stays the system's, and Qt takes ":/etc/localtime" as the system zone too. A TZ that is
/// set is left as it is. Call it at the start, before any thread runs.
void pinSystemZone();

} // namespace localzone
