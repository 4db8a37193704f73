// The editor's program-wide state between start-up, the message loop, the
// top window and the stage editor.
#pragma once

#include "editor/events/sound_preview.h"  // EditorMusic, EditorSounds
#include "framework/window_list.h"

class DLG_MAIN;
class PROP_CLASS;

// Set while a test play runs.
extern int g_bTestPlay;
// The last wParam of WM_ACTIVATEAPP the top window received.
extern int g_bAppActive;
// Set by VIEW_MAIN::RestoreWindows, consumed by the idle step.
extern int g_bFocusRestore;
// Set last in InitApp.
extern int g_bProjectLoaded;
// The stage editor window (null while none exists).
extern DLG_MAIN* g_lpMainDlg;
// The registered modeless windows and sheets of the editor.
extern WindowList g_WindowList;
// The database sheet while it is open (the idle step animates it).
extern PROP_CLASS* g_lpDatabaseSheet;
// The skill sheet while it is open (the idle step follows the database
// sheet's skill-list page).
extern PROP_CLASS* g_lpSkillSheet;
// The current page of the database sheet (character and effect animation
// pages run the idle step's frame clock); the idle step reads it from the
// sheet on every pass.
extern int g_nDatabasePage;
// The random-name files the ally and enemy pages offer.
VECTOR_CLASS<std::string>& RandomNames();
