// The scene makers of this build, installed into the engine's scene manager.
#pragma once

// Installs the title, the preparation stand-in and the option scene.
void RegisterGameScenes();
