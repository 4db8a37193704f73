/*
 * Builds a terrain's information text from an optional header line and the terrain's help text.
 */
#include "game/battle/terrain_info.h"

#include "datamodel/land.h"
#include "datamodel/system.h"
#include "datamodel/value_functions.h"

namespace {

enum { kTextMoveCost = 50, kTextNoEntry = 51 };

}  // namespace

std::string TerrainInfoText(const cLand& land, int withHeader) {
  std::string text;
  // No-entry terrain shows its no-entry text instead of the move cost; without the header only the
  // help text is returned.
  if (withHeader && land.m_bNoEntry) {
    StrFormat(text, "%s   %s\n", land.m_strName.c_str(), g_System.m_vText.At(kTextNoEntry).c_str());
  } else if (withHeader) {
    StrFormat(text, "%s   %s %d\n", land.m_strName.c_str(), g_System.m_vText.At(kTextMoveCost).c_str(),
              land.m_nMoveCost);
  }
  return text + land.m_strHelp;
}
