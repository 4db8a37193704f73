// The editor's template files: the event palette ("data\EventPlt.dat",
// falling back on "data\plt\default.plt"), the action palette
// ("data\EventActionPlt.dat") and the movement-AI templates
// ("data\MoveAITemplate.dat"). They are read and written against the
// largest stage with group indexes left alone (ClampStageScope), so a small
// stage loaded at the time costs them nothing; what they hold is clamped
// against the real stage when it is put into one.
#pragma once

#include "datamodel/ai.h"
#include "datamodel/event.h"
#include "datamodel/event_act_plt.h"

// The files, as boxes name them.
inline constexpr const char* kEventPalettePath = "data\\EventPlt.dat";
inline constexpr const char* kActionPalettePath = "data\\EventActionPlt.dat";
inline constexpr const char* kMoveAITemplatePath = "data\\MoveAITemplate.dat";

// The event palette and the action palette of the editor.
extern VECTOR_CLASS<cEvent> g_EventPalette;
extern VECTOR_CLASS<cEventActPlt> g_ActionPalette;

// Reads "data\EventPlt.dat"; when that fails, the palette becomes one new
// event named "デフォルト" and "data\plt\default.plt" is read over it.
// 1 when the palette file was read, 2 when the fallback was, 0 when neither.
int LoadEventPalette(VECTOR_CLASS<cEvent>& palette);
// Writes "data\EventPlt.dat". 1 on success.
int SaveEventPalette(VECTOR_CLASS<cEvent>& palette);
// Reads and writes "data\EventActionPlt.dat". 1 on success.
int LoadActionPalette(VECTOR_CLASS<cEventActPlt>& palette);
int SaveActionPalette(VECTOR_CLASS<cEventActPlt>& palette);
// Reads and writes "data\MoveAITemplate.dat". 1 on success.
int LoadMoveAITemplates(VECTOR_CLASS<cMoveAITemplate>& templates);
int SaveMoveAITemplates(VECTOR_CLASS<cMoveAITemplate>& templates);
