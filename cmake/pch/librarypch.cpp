// Copyright (c) Vistrel developers
// Compiles the libraries' shared precompiled header once; every static library reuses it.
