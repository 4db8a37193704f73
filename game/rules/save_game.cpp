#include "game/rules/save_game.h"

#include <cstdio>

#include "datamodel/data_file.h"
#include "datamodel/program_profile.h"
#include "game/rules/roster.h"
#include "game/rules/save_data.h"
#include "platform/core/clock.h"
#include "platform/core/whole_file.h"

namespace {

// The stock that characters being read give their unfit skills back to.
class StockOf : public PartyStock {
 public:
  explicit StockOf(cParty& party) : party_(party) {}
  int HasListEntries() override { return party_.m_vStock.empty() ? 0 : 1; }
  int Put(int list, int skill) override { return party_.AddStockCount(list, skill, 1); }

 private:
  cParty& party_;
};

// Sets a play-state value for the length of a scope.
template <class T>
class Scoped {
 public:
  Scoped(T& slot, T value) : slot_(slot), old_(slot) { slot_ = value; }
  ~Scoped() { slot_ = old_; }
  Scoped(const Scoped&) = delete;
  Scoped& operator=(const Scoped&) = delete;

 private:
  T& slot_;
  T old_;
};

// The most of a save's start read for its header: far more than any party
// takes, and never more than a read that is not cut off when the program
// is asked to end.
constexpr size_t kHeaderBytes = whole_file::kChunkBytes;

bool RosterIntact(const VECTOR_CLASS<cFriend>& roster) { return roster.size() == kRosterSize; }

// Reads the party of an open save and checks the roster count behind it.
bool ReadHeader(HANDLE file, cParty& party) {
  party.Load(file);
  int count = 0;
  if (!ReadCount(file, 1, &count)) return false;
  return DataFileIntact(file) && count == kRosterSize;
}

}  // namespace

std::string MakeSaveFileName(int slot) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%02d", slot + 1);
  return std::string("user_data\\SaveData") + buf + ".dat";
}

int SaveGame(int slot) {
  SYSTEMTIME now{};
  GetLocalTime(&now);
  g_Party.m_SaveTime.Set(now);
  g_Party.Normalize();
  cSaveData data;
  data.m_Party = g_Party;
  data.m_vRoster = g_Roster;
  HANDLE file = INVALID_HANDLE_VALUE;
  if (!CreateDataFileForWrite(&file, MakeSaveFileName(slot).c_str())) return 0;
  data.Save(file);
  if (!CloseDataFile(file)) return 0;
  if (slot >= 0 && static_cast<size_t>(slot) < g_SaveFileInfo.size())
    g_SaveFileInfo[slot].SetFromParty(g_Party);
  return 1;
}

int LoadGame(int slot) {
  HANDLE file = OpenDataFileForRead(MakeSaveFileName(slot).c_str());
  if (file == INVALID_HANDLE_VALUE) return 0;
  cSaveData data;
  bool ok = false;
  {
    StockOf stock(data.m_Party);
    Scoped<PartyStock*> link(PlayState().pStock, &stock);
    data.Load(file);
    ok = DataFileIntact(file) && DataBytesRemaining(file) == 0 && RosterIntact(data.m_vRoster);
  }
  CloseDataFile(file);
  if (!ok) return 0;
  g_Party = data.m_Party;
  g_Party.EnsureStringVars();
  g_Party.ClampPartyVars();
  g_Roster = data.m_vRoster;
  return 1;
}

void ScanSaveSlots(VECTOR_CLASS<cSaveFileInfo>& headers) {
  Scoped<int> skipRepairs(PlayState().bReadingSaveHeaders, 1);
  headers.resize(kSaveSlotCount);
  for (int slot = 0; slot < kSaveSlotCount; ++slot) {
    cSaveFileInfo& header = headers[slot];
    header.Reset();
    HANDLE file = OpenDataFileStartForRead(MakeSaveFileName(slot).c_str(), kHeaderBytes);
    if (file == INVALID_HANDLE_VALUE) continue;
    cParty party;
    if (ReadHeader(file, party)) header.SetFromParty(party);
    CloseDataFile(file);
  }
}
