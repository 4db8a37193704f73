// The editor's life: start-up and shutdown around the message loop.
#pragma once

#include "platform/ui/winuser.h"

// The top window's class name and title (the game finds the editor by them).
extern const char* const kEditorClassName;
extern const char* const kEditorTitle;

// Registers the top window's class; 0 on failure.
ATOM RegisterEditorClass(HINSTANCE instance);
// Loads the project and builds the windows; false when the start must end.
bool InitApp();
// Saves the settings and the common-variable names, releases the media.
void ExitApp();
