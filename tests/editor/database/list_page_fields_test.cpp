// Every field control of the terrain, party-variable, world-chip, picture,
// sound-effect and music pages takes a value of its own, entered as the
// author enters it, and each value must land in the field the control is
// bound to once the sheet applies: a control bound to another field (or
// two controls sharing one) shows as a wrong value.
#include <functional>
#include <string>
#include <vector>

#include "datamodel/g_val_info.h"
#include "datamodel/world_map.h"
#include "system_page_fixture.h"

namespace {

// How a control is set: typed into, ticked (on or off), a combo row chosen
// or a trackbar dragged.
enum class Input { kType, kTickOn, kTickOff, kChoose, kSlide };

// One control: how it is set, the value given it, a reader that turns the bound field into text
// and the text wanted there.
template <class T>
struct Field {
  int id;
  Input input;
  std::string value;  // typed text, combo row or trackbar position
  std::function<std::string(const T&)> read;
  std::string want;
};

template <class T>
using Fields = std::vector<Field<T>>;

// Reads an int member as decimal text, so ticks compare as "0" or "1" and combo choices as stored
// numbers.
template <class T>
std::function<std::string(const T&)> Int(int T::*field) {
  return [field](const T& r) { return std::to_string(r.*field); };
}
// Reads a string member unchanged.
template <class T>
std::function<std::string(const T&)> Str(std::string T::*field) {
  return [field](const T& r) { return r.*field; };
}

class ListPageFieldsTest : public SystemPageTest {
 public:
  // Sets the controls in list order; the first disabled control fails the test and stops the loop,
  // because a disabled control would not take its value.
  template <class T>
  void SetAll(const Fields<T>& fields) {
    for (const Field<T>& f : fields) {
      ASSERT_TRUE(Enabled(f.id)) << f.id;
      switch (f.input) {
        case Input::kType:
          Enter(f.id, f.value);
          break;
        case Input::kTickOn:
        case Input::kTickOff:
          // Both tick inputs go through Tick, with the wanted state.
          Tick(f.id, f.input == Input::kTickOn);
          break;
        case Input::kChoose:
          // For a choice, value holds the combo row index as text.
          Choose(f.id, std::stoi(f.value));
          break;
        case Input::kSlide: {
          HWND slider = harness::Control(Target(), f.id);
          // TBM_SETPOS moves the thumb without notifying the page, so a WM_HSCROLL with
          // TB_THUMBPOSITION follows, as a drag sends, and the queue is pumped.
          SendMessageA(slider, TBM_SETPOS, TRUE, std::stoi(f.value));
          SendMessageA(Target(), WM_HSCROLL, MAKEWPARAM(TB_THUMBPOSITION, std::stoi(f.value)),
                       reinterpret_cast<LPARAM>(slider));
          Pump();
          break;
        }
      }
    }
  }
  template <class T>
  void ExpectAll(const Fields<T>& fields, const T& record) {
    // Checks every field without stopping at the first mismatch and names the control in each
    // failure.
    for (const Field<T>& f : fields) EXPECT_EQ(f.read(record), f.want) << "control " << f.id;
  }
};

TEST_F(ListPageFieldsTest, TerrainPage) {
  g_Database.m_vBack.resize(4);
  UpdateOuterLimits();
  // Three terrains, so record 1 exists to select.
  g_LandTable.resize(3);
  using L = cLand;
  Fields<L> fields;
  // Nine consecutive ids from 11037, each typed 101 + i and read from m_anCorrect[i]; e.g. 11040
  // must store 104.
  for (int i = 0; i < 9; ++i)
    fields.push_back({11037 + i, Input::kType, std::to_string(101 + i),
                      [i](const L& l) { return std::to_string(l.m_anCorrect[i]); }, std::to_string(101 + i)});
  // Row 1 of combo 1594 must store 2, while row 1 of combo 1079 stores 1, so the battle-back
  // combo's rows sit one below the stored numbers.
  const Fields<L> own = {
      {1085, Input::kType, "7", Int(&L::m_nMoveCost), "7"},
      {1511, Input::kType, "77", Int(&L::m_nGraphic), "77"},
      {1130, Input::kType, "12345", Int(&L::m_nEffectValue), "12345"},
      {1044, Input::kType, "砂漠", Str(&L::m_strName), "砂漠"},
      {12057, Input::kType, "熱い砂", Str(&L::m_strHelp), "熱い砂"},
      {1035, Input::kTickOn, "", Int(&L::m_bNoEntry), "1"},
      {1302, Input::kTickOn, "", Int(&L::m_bCorrectPercent), "1"},
      {1036, Input::kTickOff, "", Int(&L::m_bTraining), "0"},
      {1594, Input::kChoose, "1", Int(&L::m_nBattleBack), "2"},
      {1079, Input::kChoose, "1", Int(&L::m_nEffect), "1"},
  };
  fields.insert(fields.end(), own.begin(), own.end());
  OpenTab(5);
  // Row 1 of the list is the record the values must reach, g_LandTable[1].
  Select(1129, 1);
  SetAll(fields);
  // Nothing reaches the table until Apply.
  Apply();
  ExpectAll(fields, g_LandTable[1]);
}

TEST_F(ListPageFieldsTest, PartyVariablePage) {
  // Row 4 of combo 1309 must store 5.
  g_GValInfoTable.resize(1000);
  using P = cPtVal;
  const Fields<P> fields = {
      {1421, Input::kType, "-15", Int(&P::m_nMin), "-15"},
      {1423, Input::kType, "250", Int(&P::m_nMax), "250"},
      {1044, Input::kType, "所持金", Str(&P::m_strName), "所持金"},
      {1385, Input::kType, "円", Str(&P::m_strUnit), "円"},
      {1425, Input::kTickOn, "", Int(&P::m_bShowInFormation), "1"},
      {1426, Input::kTickOn, "", Int(&P::m_bShowInSave), "1"},
      {1309, Input::kChoose, "4", Int(&P::m_nGVal), "5"},
  };
  OpenTab(6);
  // Row 1 of list 1387 is checked against m_vPtVal[2], so this list's rows sit one below the
  // record indexes.
  Select(1387, 1);
  SetAll(fields);
  Apply();
  ExpectAll(fields, g_Database.m_vPtVal[2]);
}

TEST_F(ListPageFieldsTest, WorldChipPage) {
  g_WorldMap.m_vChip.resize(2);
  using W = cWorldChip;
  const Fields<W> fields = {
      {1511, Input::kType, "9", Int(&W::m_nGraphic), "9"},
      {1044, Input::kType, "海", Str(&W::m_strName), "海"},
      {1035, Input::kTickOn, "", Int(&W::m_bNoEntry), "1"},
  };
  OpenTab(14);
  // Here row 1 is record 1.
  Select(1634, 1);
  SetAll(fields);
  Apply();
  ExpectAll(fields, g_WorldMap.m_vChip[1]);
}

// The path has no extension, so ticking "ファイル名と同じ" leaves the typed
// name alone.
template <class T>
Fields<T> MediaFields() {
  // Shared by the picture, sound and music pages, whose records all have m_strPath, m_strName and
  // m_bNameFromFile.
  return {
      {1045, Input::kType, "media\\forest", Str(&T::m_strPath), "media\\forest"},
      {1044, Input::kType, "森の歌", Str(&T::m_strName), "森の歌"},
      {1035, Input::kTickOn, "", Int(&T::m_bNameFromFile), "1"},
  };
}

TEST_F(ListPageFieldsTest, PicturePage) {
  g_Database.m_vPicture.resize(3);
  const Fields<cEdPicture> fields = MediaFields<cEdPicture>();
  OpenTab(9);
  // Row 1 lands in record 2.
  Select(1575, 1);
  SetAll(fields);
  Apply();
  ExpectAll(fields, g_Database.m_vPicture[2]);
}

TEST_F(ListPageFieldsTest, SoundPage) {
  g_Database.m_vSound.assign(3, cEdSound());
  // Every flag starts off, so the stored 1 can come only from the tick.
  for (cEdSound& sound : g_Database.m_vSound) sound.m_bNameFromFile = 0;
  const Fields<cEdSound> fields = MediaFields<cEdSound>();
  OpenTab(11);
  Select(1380, 1);
  SetAll(fields);
  Apply();
  ExpectAll(fields, g_Database.m_vSound[2]);
}

TEST_F(ListPageFieldsTest, MusicPage) {
  g_Database.m_vBgm.assign(3, cEdBgm());
  for (cEdBgm& bgm : g_Database.m_vBgm) bgm.m_bNameFromFile = 0;
  Fields<cEdBgm> fields = MediaFields<cEdBgm>();
  // Only the music page adds the volume trackbar, moved to 37.
  fields.push_back({1642, Input::kSlide, "37", Int(&cEdBgm::m_nVolume), "37"});
  OpenTab(12);
  Select(1381, 1);
  SetAll(fields);
  Apply();
  ExpectAll(fields, g_Database.m_vBgm[2]);
}

}  // namespace
