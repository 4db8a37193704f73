// The scene makers of this build, installed into the engine's scene manager.
#pragma once

// Installs the title, the preparation stand-in, the stage map and the option
// scene.
void RegisterGameScenes();
