// The scene makers of this build, installed into the engine's scene manager.
#pragma once

// Installs the title, the preparation scene, the world map, the stage map,
// the battle and the option scene.
void RegisterGameScenes();
