// Copyright (c) Vistrel developers
#pragma once

/// Registers the smart trend chart as the pictures' maker of smart trend station graphs and of
/// the charts embedded in pictures.
void registerSmartTrendGraphs();
