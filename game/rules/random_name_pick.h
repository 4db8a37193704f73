// Picking a character's name from the game's random-name lists.
#pragma once

#include "datamodel/chara.h"

// Sets the name from the character's list (one draw of the game's
// generator); an unknown list or an empty one gives an error name and 0.
int PickRandomName(cChara& c);
