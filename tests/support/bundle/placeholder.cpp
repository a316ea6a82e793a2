// Copyright (c) Vistrel developers
// Stands for a bundled test's own target, which carries what its folder sets on it.
