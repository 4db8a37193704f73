// The game-loop thread: one frame per pass (input, scene switch, scene
// update, frame-rate text, present).
#pragma once

class SceneManager;

// The procedure of the game-loop thread. Returns 1.
unsigned GameLoop(void* argument);
// One frame. 1 when it ran, 0 when the drawing device could not be restored.
int GameFrame(SceneManager* manager);
// Presents the back buffer; a lost device asks the main thread to restore it.
void PresentFrame();
// The frame-rate text for the frame time t (ms) and frame count fps, with
// the mean of the last 16 measured frames ("FPS%2d(%2d)").
const char* FrameRateText(int fps, unsigned t);
// Forgets the measured frames (tests).
void ResetFrameRateRing();
