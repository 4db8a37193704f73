// The information text of a terrain: an optional header with its name and
// move cost (or that it cannot be entered), then its description.
#pragma once

#include <string>

class cLand;

// The text; the header only with withHeader.
std::string TerrainInfoText(const cLand& land, int withHeader);
