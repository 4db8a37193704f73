// The sample game: a short campaign of three stages reached from a world map.
// Every record is made through the data model's own classes, set into the
// global tables in their load order (later records are clamped against the
// tables before them) and written with the data files' own writers.
#include "tools/gamegen/sample_data.h"

#include "datamodel/containers.h"
#include "datamodel/database.h"
#include "datamodel/event.h"
#include "datamodel/event_act_plt.h"
#include "datamodel/land.h"
#include "datamodel/serial.h"
#include "datamodel/stage.h"
#include "datamodel/system.h"
#include "datamodel/tables.h"
#include "datamodel/world_map.h"
#include "tools/gamegen/pictures.h"
#include "tools/gamegen/sample_records.h"
#include "tools/gamegen/sounds.h"

namespace {

// Stored paths of every sample file; WriteSampleData takes stage n from kFiles[21 + n], so
// Default.stg2 must stay at index 21 with the numbered stages after it.
const char* const kFiles[] = {
    "database\\CompatiType.dat", "database\\PartyVal.dat",
    "database\\CharaAnim.dat",   "database\\EffectAnim.dat",
    "database\\Picture.dat",     "database\\Back.dat",
    "database\\Sound.dat",       "database\\Bgm.dat",
    "database\\Help.dat",        "database\\System.dat",
    "database\\Land.dat",        "database\\Skill.dat",
    "database\\Class.dat",       "database\\Friend.dat",
    "database\\Enemy.dat",       "database\\WorldMap.dat",
    "database\\StartEvent.dat",  "GValInfo.dat",
    "MoveAITemplate.dat",        "EventPlt.dat",
    "EventActionPlt.dat",        "stg\\Default.stg2",
    "stg\\Stage01.stg2",         "stg\\Stage02.stg2",
    "stg\\Stage03.stg2",
};

// Stores path in *failed only on failure and only when failed is non-null, and turns ok into a
// bool.
bool Saved(int ok, const std::string& path, std::string* failed) {
  if (!ok && failed) *failed = path;
  return ok != 0;
}

}  // namespace

// Gives the kFiles array and its entry count, taken from the array's size.
const char* const* SampleDataFiles(int* count) {
  *count = static_cast<int>(sizeof(kFiles) / sizeof(kFiles[0]));
  return kFiles;
}

int WriteSampleData(const std::string& folder, std::string* failed) {
  // The records clamp against these tables as they are written, so they are
  // filled in the programs' load order first.
  FillSampleDatabase(g_Database);
  FillSampleSystem(g_System);
  // Called once after the database and system are filled and again after the lands, skills,
  // classes, allies and enemies.
  UpdateOuterLimits();
  FillSampleLands(g_LandTable);
  FillSampleSkillLists(g_SkillListTable);
  FillSampleClasses(g_ClassTable);
  FillSampleAllies(g_FriendTable);
  FillSampleEnemies(g_EnemyTable);
  UpdateOuterLimits();

  // Each group below is an || chain: the first failing save stops it and the function returns 0,
  // so the later files are not written.
  const std::string db = folder + "\\database\\";
  // Written table by table: the database's own save names "data\database\".
  if (!Saved(SaveTableFile(g_Database.m_vCompatiType, (db + "CompatiType.dat").c_str()),
             db + "CompatiType.dat", failed) ||
      !Saved(SaveTableFile(g_Database.m_vPtVal, (db + "PartyVal.dat").c_str()), db + "PartyVal.dat",
             failed) ||
      !Saved(SaveTableFile(g_Database.m_vCharaAnim, (db + "CharaAnim.dat").c_str()), db + "CharaAnim.dat",
             failed) ||
      !Saved(SaveTableFile(g_Database.m_vEffectAnim, (db + "EffectAnim.dat").c_str()), db + "EffectAnim.dat",
             failed) ||
      !Saved(SaveTableFile(g_Database.m_vPicture, (db + "Picture.dat").c_str()), db + "Picture.dat",
             failed) ||
      !Saved(SaveTableFile(g_Database.m_vBack, (db + "Back.dat").c_str()), db + "Back.dat", failed) ||
      !Saved(SaveTableFile(g_Database.m_vSound, (db + "Sound.dat").c_str()), db + "Sound.dat", failed) ||
      !Saved(SaveTableFile(g_Database.m_vBgm, (db + "Bgm.dat").c_str()), db + "Bgm.dat", failed) ||
      !Saved(SaveTableFile(g_Database.m_vHelp, (db + "Help.dat").c_str()), db + "Help.dat", failed))
    return 0;
  if (!Saved(g_System.SaveFile((db + "System.dat").c_str()), db + "System.dat", failed) ||
      !Saved(SaveTableFile(g_LandTable, (db + "Land.dat").c_str()), db + "Land.dat", failed) ||
      !Saved(SaveTableFile(g_SkillListTable, (db + "Skill.dat").c_str()), db + "Skill.dat", failed) ||
      !Saved(SaveTableFile(g_ClassTable, (db + "Class.dat").c_str()), db + "Class.dat", failed) ||
      !Saved(SaveTableFile(g_FriendTable, (db + "Friend.dat").c_str()), db + "Friend.dat", failed) ||
      !Saved(SaveTableFile(g_EnemyTable, (db + "Enemy.dat").c_str()), db + "Enemy.dat", failed))
    return 0;

  // The world map and start event are filled in locals rather than global tables and saved into
  // the database folder.
  cWorldMap world;
  FillSampleWorldMap(world);
  cEvent start;
  FillSampleStartEvent(start);
  if (!Saved(world.SaveFile((db + "WorldMap.dat").c_str()), db + "WorldMap.dat", failed) ||
      !Saved(start.SaveFile((db + "StartEvent.dat").c_str()), db + "StartEvent.dat", failed))
    return 0;

  // 1000 default-constructed records, saved as GValInfo.dat.
  VECTOR_CLASS<cGValInfo> gvals(1000);
  VECTOR_CLASS<cMoveAITemplate> templates;
  FillSampleMoveTemplates(templates);
  VECTOR_CLASS<cEvent> palette;
  FillSampleEventPalette(palette);
  VECTOR_CLASS<cEventActPlt> actions;
  FillSampleActionPalette(actions);
  // These four files go at the folder root, not under database.
  const std::string root = folder + "\\";
  if (!Saved(SaveTableFile(gvals, (root + "GValInfo.dat").c_str()), root + "GValInfo.dat", failed) ||
      !Saved(SaveTableFile(templates, (root + "MoveAITemplate.dat").c_str()), root + "MoveAITemplate.dat",
             failed) ||
      !Saved(SaveTableFile(palette, (root + "EventPlt.dat").c_str()), root + "EventPlt.dat", failed) ||
      !Saved(SaveTableFile(actions, (root + "EventActionPlt.dat").c_str()), root + "EventActionPlt.dat",
             failed))
    return 0;

  // Runs kSampleStageCount + 1 times: n = 0 writes Default.stg2, n = 1 writes Stage01 from
  // kFiles[22], and so on, each from a fresh cStage.
  for (int n = 0; n <= kSampleStageCount; ++n) {
    cStage stage;
    FillSampleStage(stage, n);
    std::string path = root + kFiles[21 + n];
    if (!Saved(stage.SaveFile(path.c_str()), path, failed)) return 0;
  }
  return 1;
}
