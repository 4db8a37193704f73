// The game's own record kinds that datdump knows besides the data model's.
#pragma once

// Registers the save files ("Save").
void RegisterGameRecordKinds();
