// The message box shown over the game's drawing device. The game's drawing
// engine plugs in through DrawingEngineHooks; without it (the editor, tests)
// error boxes are plain message boxes.
#pragma once

#include "platform/core/win32.h"

// What the boxes need of the drawing engine.
class DrawingEngineHooks {
 public:
  virtual ~DrawingEngineHooks() = default;
  // True when the engine is initialised and not in window mode.
  virtual bool IsFullScreen() = 0;
  // The engine's dialog-box mode switch; 1 on success.
  virtual int SetDialogBoxMode(int on) = 0;
  // Ends an open scene of the device.
  virtual void EndSceneIfOpen() {}
  // The window that owns the display.
  virtual HWND DisplayWindow() = 0;
};

// Installs the engine's hooks (null: no drawing engine).
void SetDrawingEngineHooks(DrawingEngineHooks* hooks);
DrawingEngineHooks* GetDrawingEngineHooks();

// A box over the drawing device: 1 after the box, 0 when the device could
// not give way to it (no box shown).
int DDMesBox(const char* text, const char* caption, UINT type);
// With no engine, or in window mode, does nothing and gives 1.
int SetDialogBoxMode(int on);
void DDEndSceneIfOpen();
