// A generated project of a chosen size (classes, allies, enemies, one skill
// list of many skills, full-size stages crowded with events), written to
// files in the working folder. Shared by the round-trip test and the
// load/save benchmark.
#pragma once

#include <string>
#include <vector>

#include "datamodel/chara.h"
#include "datamodel/chara_class.h"
#include "datamodel/containers.h"
#include "datamodel/skill_list.h"
#include "datamodel/stage.h"

// How big the generated project is.
struct LargeProjectShape {
  int classes = 999;
  int charas = 999;  // allies and enemies each
  int skills = 1000;
  int stages = 20;
  int eventsPerStage = 1024;
  int pagesPerEvent = 6;
  int actsPerPage = 32;
};

// The records of a generated project.
struct LargeProject {
  VECTOR_CLASS<cClass> classes;
  VECTOR_CLASS<cFriend> friends;
  VECTOR_CLASS<cEnemy> enemies;
  VECTOR_CLASS<cSkillList> skills;
  std::vector<cStage> stages;
};

namespace large_project_detail {

inline std::string Name(const char* stem, int i) { return stem + std::to_string(i) + " のテキスト"; }

// Kinds whose saving changes nothing, whatever tables the world holds.
constexpr int kPlainActKinds[] = {1, 3, 6, 7, 10, 11, 17};

inline cEventAct Act(int seed) {
  cEventAct act;
  act.m_nKind = kPlainActKinds[seed % 7];
  for (int k = 0; k < 6; ++k) act.m_vInt.push_back(seed * 7 + k);
  act.m_vStr.push_back(Name("台詞", seed));
  return act;
}

inline cEvent Event(const LargeProjectShape& shape, int index) {
  cEvent event;
  event.m_nX = index % 64;
  event.m_nY = index / 64 % 64;
  event.m_strName = Name("イベント", index);
  for (int p = 0; p < shape.pagesPerEvent; ++p) {
    cEventPage page;
    page.m_nTurnA = p;
    page.m_strCommand = p % 2 ? Name("コマンド", p) : std::string();
    for (int a = 0; a < shape.actsPerPage; ++a) page.m_vAct.push_back(Act(index + p * 31 + a));
    event.m_vPage.push_back(page);
  }
  return event;
}

inline cStage Stage(const LargeProjectShape& shape, int n) {
  cStage stage;
  stage.Resize(64, 64);
  for (size_t c = 0; c < stage.m_vCells.size(); ++c) stage.m_vCells[c] = static_cast<int>((c + n) % 3);
  for (int e = 0; e < shape.eventsPerStage; ++e) stage.m_vEvent.push_back(Event(shape, e));
  return stage;
}

}  // namespace large_project_detail

// Builds the records of a project of the given shape.
inline LargeProject MakeLargeProject(const LargeProjectShape& shape) {
  using namespace large_project_detail;
  LargeProject p;
  p.classes.resize(shape.classes);
  for (int i = 0; i < shape.classes; ++i) p.classes[i].m_strName = Name("職業", i);
  p.friends.resize(shape.charas);
  p.enemies.resize(shape.charas);
  for (int i = 0; i < shape.charas; ++i) {
    p.friends[i].m_strName = Name("味方", i);
    p.enemies[i].m_strName = Name("敵", i);
  }
  p.skills.resize(1);
  p.skills[0].m_vSkill.resize(shape.skills);
  for (int i = 0; i < shape.skills; ++i) {
    p.skills[0].m_vSkill[i].m_strName = Name("技", i);
    p.skills[0].m_vSkill[i].m_strComment = Name("説明", i);
  }
  for (int s = 0; s < shape.stages; ++s) p.stages.push_back(Stage(shape, s));
  return p;
}

// The file names of a project whose files start with `stem`.
inline std::vector<std::string> LargeProjectFiles(const LargeProjectShape& shape, const std::string& stem) {
  std::vector<std::string> files = {stem + "Class.dat", stem + "Friend.dat", stem + "Enemy.dat",
                                    stem + "Skill.dat"};
  for (int s = 0; s < shape.stages; ++s) files.push_back(stem + "Stage" + std::to_string(s) + ".stg2");
  return files;
}

// Saves every record to the files named by LargeProjectFiles; 1 when all saved.
inline int SaveLargeProject(LargeProject& p, const std::vector<std::string>& files) {
  int ok = SaveTableFile(p.classes, files[0].c_str()) & SaveTableFile(p.friends, files[1].c_str()) &
           SaveTableFile(p.enemies, files[2].c_str()) & SaveTableFile(p.skills, files[3].c_str());
  for (size_t s = 0; s < p.stages.size(); ++s) ok &= p.stages[s].SaveFile(files[4 + s].c_str());
  return ok;
}

// Loads every record from those files; 1 when all loaded.
inline int LoadLargeProject(LargeProject& p, const std::vector<std::string>& files) {
  int ok = LoadTableFile(p.classes, files[0].c_str()) & LoadTableFile(p.friends, files[1].c_str()) &
           LoadTableFile(p.enemies, files[2].c_str()) & LoadTableFile(p.skills, files[3].c_str());
  p.stages.resize(files.size() - 4);
  for (size_t s = 0; s < p.stages.size(); ++s) ok &= p.stages[s].LoadFile(files[4 + s].c_str());
  return ok;
}
