/*
 * Loads and saves the editor's palette and template tables, holding a ClampStageScope across every
 * read and write. Both global palettes are emptied at process reset.
 */
#include "datamodel/palette_files.h"

#include "datamodel/clamp_stage.h"
#include "platform/core/process_reset.h"

VECTOR_CLASS<cEvent> g_EventPalette;
VECTOR_CLASS<cEventActPlt> g_ActionPalette;

namespace {

template <class T>
int LoadPalette(VECTOR_CLASS<T>& table, const char* path) {
  // The scope lives until the table file has been read, so every record loads under it.
  ClampStageScope palette;
  return LoadTableFile(table, path);
}

template <class T>
int SavePalette(VECTOR_CLASS<T>& table, const char* path) {
  ClampStageScope palette;
  return SaveTableFile(table, path);
}

}  // namespace

int LoadEventPalette(VECTOR_CLASS<cEvent>& palette) {
  if (LoadPalette(palette, kEventPalettePath)) return 1;
  // The fallback file is read into a palette that already holds one named event.
  palette.assign(1, cEvent());
  palette[0].m_strName = "デフォルト";
  return LoadPalette(palette, "data\\plt\\default.plt") ? 2 : 0;
}

int SaveEventPalette(VECTOR_CLASS<cEvent>& palette) { return SavePalette(palette, kEventPalettePath); }

int LoadActionPalette(VECTOR_CLASS<cEventActPlt>& palette) {
  return LoadPalette(palette, kActionPalettePath);
}

int SaveActionPalette(VECTOR_CLASS<cEventActPlt>& palette) {
  return SavePalette(palette, kActionPalettePath);
}

int LoadMoveAITemplates(VECTOR_CLASS<cMoveAITemplate>& templates) {
  return LoadPalette(templates, kMoveAITemplatePath);
}

int SaveMoveAITemplates(VECTOR_CLASS<cMoveAITemplate>& templates) {
  return SavePalette(templates, kMoveAITemplatePath);
}

namespace {
const ProcessResetPart kResetPalettes(RESET_DATAMODEL, [] {
  g_EventPalette.clear();
  g_ActionPalette.clear();
});
}  // namespace
