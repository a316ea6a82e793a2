// Copyright (c) Vistrel developers
// Compiles the tests' shared precompiled header once; every test reuses it.
