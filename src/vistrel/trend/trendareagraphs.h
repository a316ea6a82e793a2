// Copyright (c) Vistrel developers
#pragma once

/// Registers the plot area as the pictures' maker of station graphs where the smart trend is
/// not used.
void registerTrendAreaGraphs();
