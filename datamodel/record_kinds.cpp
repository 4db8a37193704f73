/*
 * Keeps a registry of record kinds, each with a name, file-name patterns, a single-record or table
 * layout and a factory, and dumps any data file of a known kind to JSON text. The built-ins
 * register once, on the first call to RecordKinds. A kind is found by name or by matching a file
 * name against its patterns. A dump reads records made by the kind's factory into a DumpSink, and
 * fails when the data is damaged or bytes remain after it.
 */
#include "datamodel/record_kinds.h"

#include "datamodel/ai.h"
#include "datamodel/chara.h"
#include "datamodel/chara_class.h"
#include "datamodel/g_val_info.h"
#include "datamodel/skill_list.h"
#include "datamodel/key_config.h"
#include "datamodel/option.h"
#include "datamodel/test_play.h"
#include "datamodel/window_info.h"

#include "datamodel/containers.h"
#include "datamodel/database.h"
#include "datamodel/edit_config.h"
#include "datamodel/system.h"
#include "datamodel/test_record.h"
#include "datamodel/event_act_plt.h"
#include "datamodel/land.h"
#include "datamodel/stage.h"
#include "datamodel/world_map.h"
#include "platform/core/file_wrappers.h"

namespace {

// Compatibility types as the file stores them: the dump shows every
// influence, not only those the loaded database would keep.
class cCompatiTypeAsStored : public cCompatiType {
 public:
  // Goes straight to cSerial::Load, past any Load that cCompatiType adds.
  int Load(HANDLE file) override { return cSerial::Load(file); }
};

// The built-in kinds. Record code adds its kinds here, one line each.
void RegisterBuiltInKinds() {
  // The bool chooses the layout: false for one record, true for a count followed by that many
  // records, so one factory serves both test kinds.
  RegisterRecordKind("TestRecord", {"TestRecord.dat"}, false, MakeRecord<cTestRecord>);
  RegisterRecordKind("TestTable", {"TestTable.dat"}, true, MakeRecord<cTestRecord>);
  RegisterRecordKind("System", {"System.dat"}, false, MakeRecord<cSystem>);
  RegisterRecordKind("CompatiType", {"CompatiType.dat"}, true, MakeRecord<cCompatiTypeAsStored>);
  RegisterRecordKind("PartyVal", {"PartyVal.dat"}, true, MakeRecord<cPtVal>);
  RegisterRecordKind("CharaAnim", {"CharaAnim.dat"}, true, MakeRecord<cCharaAnimPat>);
  RegisterRecordKind("EffectAnim", {"EffectAnim.dat"}, true, MakeRecord<cEffectAnimPat>);
  RegisterRecordKind("Picture", {"Picture.dat"}, true, MakeRecord<cEdPicture>);
  RegisterRecordKind("Back", {"Back.dat"}, true, MakeRecord<cEdBack>);
  RegisterRecordKind("Sound", {"Sound.dat"}, true, MakeRecord<cEdSound>);
  RegisterRecordKind("Bgm", {"Bgm.dat"}, true, MakeRecord<cEdBgm>);
  RegisterRecordKind("Help", {"Help.dat"}, true, MakeRecord<cEdHelp>);
  RegisterRecordKind("Stage", {"*.stg2"}, false, MakeRecord<cStage>);
  RegisterRecordKind("Land", {"Land.dat"}, true, MakeRecord<cLand>);
  // A kind may list several patterns; FindRecordKindForFile returns the first kind, in
  // registration order, whose pattern matches.
  RegisterRecordKind("EventPalette", {"EventPlt.dat", "*.plt"}, true, MakeRecord<cEvent>);
  RegisterRecordKind("ActionPalette", {"EventActionPlt.dat"}, true, MakeRecord<cEventActPlt>);
  RegisterRecordKind("StartEvent", {"StartEvent.dat"}, false, MakeRecord<cEvent>);
  RegisterRecordKind("WorldMap", {"WorldMap.dat"}, false, MakeRecord<cWorldMap>);
  RegisterRecordKind("Skill", {"Skill.dat"}, true, MakeRecord<cSkillList>);
  RegisterRecordKind("Class", {"Class.dat"}, true, MakeRecord<cClass>);
  RegisterRecordKind("Friend", {"Friend.dat"}, true, MakeRecord<cFriend>);
  RegisterRecordKind("Enemy", {"Enemy.dat"}, true, MakeRecord<cEnemy>);
  RegisterRecordKind("MoveAITemplate", {"MoveAITemplate.dat"}, true, MakeRecord<cMoveAITemplate>);
  RegisterRecordKind("GValInfo", {"GValInfo.dat"}, true, MakeRecord<cGValInfo>);
  RegisterRecordKind("TestPlay", {"Testplay.dat"}, false, MakeRecord<cTestPlay>);
  RegisterRecordKind("EditConfig", {"EditConfig.dat"}, false, MakeRecord<cEditConfig>);
  RegisterRecordKind("WindowInfo", {"Window.dat"}, false, MakeRecord<cWindowInfo>);
  RegisterRecordKind("Option", {"Option.dat"}, false, MakeRecord<cOption>);
  // KeyConfig is read without the data-file header, at the program's own data version.
  RegisterRawRecordKind("KeyConfig", {"KeyConfig.dat"}, MakeRecord<cKeyConfig>);
}

std::vector<RecordKind>& Kinds() {
  // The registry is built on first use, so registration works whenever it is called.
  static std::vector<RecordKind> kinds;
  return kinds;
}

void EnsureBuiltIns() {
  static bool done = false;
  if (done) return;
  // A kind registered under a built-in name before this first run is overwritten here; one
  // registered afterwards replaces the built-in.
  done = true;
  RegisterBuiltInKinds();
}

// Only ASCII A to Z change, so other bytes, multibyte text included, compare as they are.
char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool WildMatch(const char* pattern, const char* name) {
  if (!*pattern) return !*name;
  // A star first matches nothing, then swallows one more character and tries again; for example
  // *.stg2 matches Map01.STG2.
  if (*pattern == '*') return WildMatch(pattern + 1, name) || (*name && WildMatch(pattern, name + 1));
  if (!*name) return false;
  if (*pattern != '?' && Lower(*pattern) != Lower(*name)) return false;
  return WildMatch(pattern + 1, name + 1);
}

std::string FileNameOf(const std::string& path) {
  // Both kinds of slash count as folder separators.
  size_t cut = path.find_last_of("/\\");
  return cut == std::string::npos ? path : path.substr(cut + 1);
}

// Reads the body into records built by the kind; 1 when clean.
int ReadBody(const RecordKind& kind, HANDLE file, DumpSink& sink) {
  if (!kind.isTable) {
    std::unique_ptr<cSerial> record = kind.make();
    record->Load(file);
    // A record is reported only when the file stayed intact through its load.
    if (!DataFileIntact(file)) return 0;
    sink.Key("record");
    sink.Record(*record);
    return 1;
  }
  int count = 0;
  if (!ReadCount(file, 1, &count)) return 0;
  sink.Key("count");
  sink.Int(count);
  sink.Key("records");
  sink.BeginArray();
  // Reading stops at the first damage, and a record damaged while loading is left out of the
  // array.
  for (int i = 0; i < count && DataFileIntact(file); ++i) {
    std::unique_ptr<cSerial> record = kind.make();
    record->Load(file);
    if (DataFileIntact(file)) sink.Record(*record);
  }
  sink.EndArray();
  return DataFileIntact(file);
}

// The end of a dump: the reason of a failure, or the finished text.
int FinishDump(const RecordKind& kind, int ok, int64_t left, DumpSink& sink, std::string& json,
               std::string& error) {
  // A damaged read is reported before leftover bytes are; for example 12 spare bytes give "12
  // bytes left after the Land data".
  if (!ok) {
    error = "damaged or not a " + kind.name + " file";
    return 0;
  }
  if (left != 0) {
    error = std::to_string(left) + " bytes left after the " + kind.name + " data";
    return 0;
  }
  json = sink.json() + "\n";
  return 1;
}

int DumpRawFile(const RecordKind& kind, const char* path, std::string& json, std::string& error) {
  HANDLE file = INVALID_HANDLE_VALUE;
  if (!OpenFileRead(&file, path)) {
    error = "cannot open file";
    return 0;
  }
  // Without a header there is no stored version, so fields are read as of the current
  // DATA_VERSION.
  g_ReadVersion = DATA_VERSION;
  DumpSink sink;
  sink.BeginObject();
  int ok = ReadBody(kind, file, sink);
  int64_t left = DataBytesRemaining(file);
  CloseDataFile(file);
  sink.EndObject();
  return FinishDump(kind, ok, left, sink, json, error);
}

}  // namespace

void RegisterRecordKind(const std::string& name, std::vector<std::string> patterns, bool isTable,
                        std::unique_ptr<cSerial> (*make)()) {
  for (RecordKind& k : Kinds()) {
    if (k.name == name) {
      // A repeated name replaces the entry in place and keeps its position in the search order;
      // the entry is rebuilt from these four values alone.
      k = RecordKind{name, std::move(patterns), isTable, make};
      return;
    }
  }
  Kinds().push_back(RecordKind{name, std::move(patterns), isTable, make});
}

void RegisterRawRecordKind(const std::string& name, std::vector<std::string> patterns,
                           std::unique_ptr<cSerial> (*make)()) {
  RegisterRecordKind(name, std::move(patterns), false, make);
  // The kind is registered first as a single record and then flagged headerless, so DumpDataFile
  // skips the header for it.
  for (RecordKind& k : Kinds())
    if (k.name == name) k.headerless = true;
}

const std::vector<RecordKind>& RecordKinds() {
  EnsureBuiltIns();
  return Kinds();
}

const RecordKind* FindRecordKind(const std::string& name) {
  // The pointer refers into the registry vector, so a later registration that grows the vector may
  // move the entry.
  for (const RecordKind& k : RecordKinds())
    if (k.name == name) return &k;
  return nullptr;
}

const RecordKind* FindRecordKindForFile(const std::string& path) {
  // Only the file name is matched, so a folder part never decides the kind.
  std::string name = FileNameOf(path);
  for (const RecordKind& k : RecordKinds())
    for (const std::string& p : k.patterns)
      if (WildMatch(p.c_str(), name.c_str())) return &k;
  return nullptr;
}

int DumpDataFile(const RecordKind& kind, const char* path, std::string& json, std::string& error) {
  json.clear();
  if (kind.headerless) return DumpRawFile(kind, path, json, error);
  HANDLE file = OpenDataFileForRead(path);
  if (file == INVALID_HANDLE_VALUE) {
    // g_bNewerFile tells a version too new for this program apart from a file that would not open.
    error = g_bNewerFile ? "file version is newer than this program" : "cannot open file";
    return 0;
  }
  DumpSink sink;
  sink.BeginObject();
  // The JSON object holds the version recorded in g_ReadVersion, then either record or count and
  // records.
  sink.Key("version");
  sink.Int(g_ReadVersion);
  int ok = ReadBody(kind, file, sink);
  int64_t left = DataBytesRemaining(file);
  CloseDataFile(file);
  sink.EndObject();
  return FinishDump(kind, ok, left, sink, json, error);
}
