// Copyright (c) Vistrel developers
// The levels an account type gives a privilege (bit 1 read, bit 2 write). Tests take them with
// `using accesslevel::write;`: the test files of one folder share a unit in unity builds, where
// two file-local definitions clash.
#pragma once

namespace accesslevel {
constexpr int read = 1;
constexpr int write = 2;
} // namespace accesslevel
