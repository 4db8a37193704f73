// The placed-enemy dialog: movement-AI row texts, OK and Cancel, the entry
// insert cancelled, and the template commands with their file written at
// once.
#include "editor/app/dlg_enemy_set.h"

#include <filesystem>

#include "datamodel/palette_files.h"
#include "datamodel/skill_list.h"
#include "datamodel/stage.h"
#include "datamodel/tables.h"
#include "editor/app/dlg_moveai.h"
#include "editor/app/dlg_moveaitemplate.h"
#include "tests/editor/app/dialog_snapshot.h"
#include "tests/editor/app/editor_fixture.h"

namespace {

// The box text expected when Load is pressed with no template row selected.
constexpr const char* kNoTemplate = "テンプレートが選択されていません！";

cMoveAI Entry(int range, int target, int action) {
  cMoveAI entry;
  entry.m_nRange = range;
  entry.m_nTarget = target;
  entry.m_nAction = action;
  return entry;
}

// Fills a template with `entries` copies of Entry(1, 7, 1), so tests can tell its rows from the
// record's own.
cMoveAITemplate Template(const char* name, int entries) {
  cMoveAITemplate t;
  t.m_strName = name;
  t.m_aMoveAI.assign(static_cast<size_t>(entries), Entry(1, 7, 1));
  return t;
}

// Shows how RowText builds a row. An action of 2 appends the skill name from
// g_SkillListTable[list].m_vSkill[skill] in brackets, while actions 0 and 1 show no skill. "※条件あり"
// is appended when m_bCondActed is set, or when m_bHasCond and m_bCondStatus are both set.
// m_bHasCond alone adds nothing.
TEST(MoveAIRowTest, RowTextNamesRangeTargetActionSkillAndConditions) {
  g_SkillListTable.resize(2);
  g_SkillListTable[1].m_vSkill.resize(3);
  g_SkillListTable[1].m_vSkill[2].m_strName = "ヒール";
  const struct {
    cMoveAI entry;
    int hasCond, acted, status;
    const char* text;
  } cases[] = {
      {Entry(0, 0, 1), 0, 0, 0, "マップ全範囲内 で 最も近い味方 に 戦闘"},
      {Entry(2, 10, 0), 0, 0, 0, "自分＋隣4マス内 で 最も近い目的地 に 待機"},
      {Entry(1, 9, 2), 0, 0, 0, "行動範囲内 で 自分自身 に 回復(ヒール)"},
      {Entry(0, 0, 1), 1, 0, 0, "マップ全範囲内 で 最も近い味方 に 戦闘"},  // the box alone
      {Entry(0, 0, 1), 0, 1, 0, "マップ全範囲内 で 最も近い味方 に 戦闘   ※条件あり"},
      {Entry(0, 0, 1), 1, 0, 1, "マップ全範囲内 で 最も近い味方 に 戦闘   ※条件あり"},
  };
  for (const auto& c : cases) {
    cMoveAI entry = c.entry;
    // Every case names list 1, skill 2, so only the action decides whether "ヒール" appears.
    entry.m_nSkillList = 1;
    entry.m_nSkill = 2;
    entry.m_bHasCond = c.hasCond;
    entry.m_bCondActed = c.acted;
    entry.m_bCondStatus = c.status;
    std::string text;
    DLG_ENEMY_SET::RowText(&text, 0, &entry);
    EXPECT_EQ(text, c.text);
  }
  // Cleared so the resized skill table does not leak into later tests.
  g_SkillListTable.clear();
}

class DlgEnemySetTest : public EditorTest {
 protected:
  void SetUp() override {
    EditorTest::SetUp();
    snapshot::Install();
    // The template file is written under data, as data\MoveAITemplate.dat.
    // AFailedTemplateWriteIsTold removes this folder to make that write fail.
    std::filesystem::create_directory("data");
    g_Stage.Reset();
    ClearUndoHistory(g_StageEditState);
    record_.m_nEnemy = 0;
    // The dialog edits a copy of this record, so the tests can see whether the two entries
    // survive.
    record_.m_vMoveAI = {Entry(0, 0, 1), Entry(1, 1, 0)};
  }
  void TearDown() override {
    g_MoveAITemplates.clear();
    ClearUndoHistory(g_StageEditState);
    EditorTest::TearDown();
    // Uninstalled after the base teardown, so anything the base still paints goes through the
    // installed hooks.
    snapshot::Uninstall();
  }
  // Valid only while RunModal is running. The idle steps are the only code that calls it.
  static DLG_ENEMY_SET& Dialog() { return *static_cast<DLG_ENEMY_SET*>(DLG_ENEMY_SET::Instance::s_lpInstance); }
  static void Press(int id) { EXPECT_TRUE(harness::ClickControl(Dialog().GetHwnd(), id)); }
  // Sets the template combo's row without a notification. A row of -1 leaves nothing selected,
  // which gives the kNoTemplate box on Load.
  static void ChooseTemplate(int row) {
    HWND combo = harness::Control(Dialog().GetHwnd(), 1201);
    SendMessageA(combo, CB_SETCURSEL, static_cast<WPARAM>(row), 0);
  }
  // Runs the dialog on record_ with steps while it is open; then the
  // button that ends it.
  INT_PTR Run(const std::function<void()>& steps, int end) {
    // Queued for idle because RunModal blocks until a button ends the dialog. The steps and the
    // final press run inside its message loop.
    harness::OnIdle([steps, end] {
      steps();
      Press(end);
    });
    // The result is 1 when OK (1006) ends the dialog and 0 when Cancel (1007) does, as
    // OkStoresAndSnapshotsCancelStoresNothing checks.
    return DLG_ENEMY_SET::RunModal(0, nullptr, nullptr, &record_);
  }
  static VECTOR_CLASS<cMoveAITemplate> TemplateFile() {
    VECTOR_CLASS<cMoveAITemplate> file;
    // Reads the templates back from disk, so the tests check what was written rather than
    // g_MoveAITemplates.
    EXPECT_EQ(LoadMoveAITemplates(file), 1);
    return file;
  }

  cPutEnemy record_;
};

// Pressing 1566 enables the number field 1199. On OK this shows up as m_bGroup = 1. Deleting with
// 11072 changes only m_vWork. OK copies the single remaining entry into the record and pushes one
// enemy undo snapshot. Cancel leaves both entries and no snapshot.
TEST_F(DlgEnemySetTest, OkStoresAndSnapshotsCancelStoresNothing) {
  const struct {
    int button;
    INT_PTR result;
    int group, entries, snapshots;
  } cases[] = {{1007, 0, 0, 2, 0}, {1006, 1, 1, 1, 1}};
  for (const auto& c : cases) {
    // Reset on each pass, because the OK case rewrites the record.
    record_.m_bGroup = 0;
    record_.m_vMoveAI = {Entry(0, 0, 1), Entry(1, 1, 0)};
    ClearUndoHistory(g_StageEditState);
    bool numberEnabledBefore = true, numberEnabledAfter = false;
    INT_PTR result = Run(
        [&] {
          HWND dialog = Dialog().GetHwnd();
          numberEnabledBefore = IsWindowEnabled(harness::Control(dialog, 1199));
          Press(1566);
          numberEnabledAfter = IsWindowEnabled(harness::Control(dialog, 1199));
          Dialog().m_List.SelectOnly(0, 0);
          Press(11072);  // the first entry deleted from the working list
          EXPECT_EQ(Dialog().m_vWork.size(), 1u);
          EXPECT_EQ(record_.m_vMoveAI.size(), 2u);
        },
        c.button);
    EXPECT_EQ(result, c.result);
    EXPECT_FALSE(numberEnabledBefore);
    EXPECT_TRUE(numberEnabledAfter);
    EXPECT_EQ(record_.m_bGroup, c.group);
    EXPECT_EQ(static_cast<int>(record_.m_vMoveAI.size()), c.entries);
    EXPECT_EQ(static_cast<int>(g_StageEditState.m_lUndoEnemies.size()), c.snapshots);
  }
}

// Insert (1068) opens the entry editor modally, so each answer is queued before the press. Cancel
// adds nothing. OK inserts a new entry (target 0) before the selected row 1, which pushes the old
// row 1 to index 2.
TEST_F(DlgEnemySetTest, EntryInsertCancelledLeavesTheWorkingList) {
  Run(
      [] {
        Dialog().m_List.SelectOnly(1, 0);
        harness::PressButtonWhenIdle(1007);
        Press(1068);
        ASSERT_EQ(Dialog().m_vWork.size(), 2u);
        EXPECT_EQ(Dialog().m_vWork[1].m_nTarget, 1);
        harness::PressButtonWhenIdle(1006);
        Press(1068);
        ASSERT_EQ(Dialog().m_vWork.size(), 3u);
        EXPECT_EQ(Dialog().m_vWork[1].m_nTarget, 0);  // the new entry before the selected one
      },
      1007);
  // Both inserts stay in m_vWork, because the dialog itself is cancelled.
  EXPECT_EQ(record_.m_vMoveAI.size(), 2u);
}

// Load (1070) on an empty list takes the template's three entries without asking. With entries
// present it asks first: IDNO keeps the two entries and IDYES replaces them. With no template
// selected it shows kNoTemplate and the list stays as it was.
TEST_F(DlgEnemySetTest, LoadAsksOnlyWhenTheListHoldsEntries) {
  g_MoveAITemplates = {Template("A", 3)};
  const struct {
    int entries, choose, answer;
    size_t boxes, after;
    const char* text;
  } cases[] = {
      {0, 0, 0, 0, 3, nullptr},
      {2, 0, IDNO, 1, 2, "現在の設定は破棄されます。\nよろしいですか？\n"},
      {2, 0, IDYES, 1, 3, "現在の設定は破棄されます。\nよろしいですか？\n"},
      {2, -1, 0, 1, 2, kNoTemplate},
  };
  for (const auto& c : cases) {
    record_.m_vMoveAI.assign(static_cast<size_t>(c.entries), Entry(0, 0, 1));
    // Clears earlier boxes and queued answers, so BoxTexts counts only this case.
    headless::ResetServices();
    // An answer of 0 means no confirmation is expected, so nothing is queued.
    if (c.answer) headless::QueueMessageBoxAnswer(c.answer);
    size_t after = 0;
    Run(
        [&] {
          ChooseTemplate(c.choose);
          Press(1070);
          after = Dialog().m_vWork.size();
        },
        1007);
    EXPECT_EQ(after, c.after) << c.entries << " " << c.answer;
    ASSERT_EQ(BoxTexts().size(), c.boxes);
    if (c.text) {
      EXPECT_EQ(BoxTexts()[0], c.text);
    }
  }
}

// Overwrite (1074) asks with the template's name. On IDYES it replaces template 1 with the two
// working entries and writes the file at once, so the dialog's Cancel does not undo it.
TEST_F(DlgEnemySetTest, OverwriteWritesTheFileAtOnceAndItStaysOnCancel) {
  g_MoveAITemplates = {Template("A", 0), Template("B", 1)};
  headless::QueueMessageBoxAnswer(IDYES);
  Run(
      [] {
        ChooseTemplate(1);
        Press(1074);
      },
      1007);
  ASSERT_EQ(BoxTexts().size(), 1u);
  EXPECT_EQ(BoxTexts()[0], "「B」を上書きします。\nよろしいですか？\n");
  EXPECT_EQ(g_MoveAITemplates[1].m_aMoveAI.size(), 2u);
  VECTOR_CLASS<cMoveAITemplate> file = TemplateFile();
  ASSERT_EQ(file.size(), 2u);
  EXPECT_EQ(file[1].m_aMoveAI.size(), 2u);
  // Entry 1 of the record has target 1, unlike the template's own target 7, so this proves the
  // record's entries were saved.
  EXPECT_EQ(file[1].m_aMoveAI[1].m_nTarget, 1);
}

TEST_F(DlgEnemySetTest, AFailedTemplateWriteIsTold) {
  std::filesystem::remove_all("data");
  g_MoveAITemplates = {Template("A", 0)};
  headless::QueueMessageBoxAnswer(IDYES);
  Run(
      [] {
        ChooseTemplate(0);
        Press(1074);
      },
      1007);
  // Box 0 is the overwrite question; box 1 reports the failed write.
  ASSERT_EQ(BoxTexts().size(), 2u);
  EXPECT_EQ(BoxTexts()[1], "data\\MoveAITemplate.dat の保存に失敗しました！\nフォルダが見つかりません。");
}

// New template (1072) with 998 templates appends the 999th and opens the template dialog on it.
// With 999 it refuses with a box and opens no dialog.
TEST_F(DlgEnemySetTest, NewTemplateUpToNineHundredNinetyNine) {
  const struct {
    size_t before, after;
    int boxes;
  } cases[] = {{998, 999, 0}, {999, 999, 1}};
  for (const auto& c : cases) {
    g_MoveAITemplates.assign(c.before, Template("T", 1));
    headless::ResetServices();
    // The file is removed so that the read-back counts only this case's write.
    std::remove("data/MoveAITemplate.dat");
    int selected = -1;
    Run(
        [&] {
          // The template dialog opens on the new, last template.
          harness::OnIdle([&] {
            auto* templates = DLG_MOVEAITEMPLATE::Instance::s_lpInstance.Dialog();
            HWND list = harness::Control(templates->GetHwnd(), 1112);
            selected = static_cast<int>(SendMessageA(list, LB_GETCURSEL, 0, 0));
            SetDlgItemTextA(templates->GetHwnd(), 1044, "新しい");
            EXPECT_TRUE(harness::ClickControl(templates->GetHwnd(), 1006));
          });
          Press(1072);
        },
        1007);
    ASSERT_EQ(g_MoveAITemplates.size(), c.after);
    EXPECT_EQ(static_cast<int>(BoxTexts().size()), c.boxes);
    if (c.boxes) {
      EXPECT_EQ(BoxTexts()[0], "999個までしか保存できません！");
      // Runs the idle step that no template dialog consumed, so it cannot fire in the next case.
      harness::Pump();  // the unused idle step
      continue;
    }
    // 998 is the index of the new last template among 999.
    EXPECT_EQ(selected, 998);
    EXPECT_EQ(g_MoveAITemplates.back().m_strName, "新しい");
    EXPECT_EQ(g_MoveAITemplates.back().m_aMoveAI.size(), 2u);
    EXPECT_EQ(TemplateFile().size(), 999u);
  }
}

// An empty working list is saved as a template all the same.
TEST_F(DlgEnemySetTest, NewTemplateFromAnEmptyListSavesAnEmptyTemplate) {
  record_.m_vMoveAI.clear();
  g_MoveAITemplates = {Template("A", 1)};
  int selected = -1;
  Run(
      [&] {
        harness::OnIdle([&] {
          auto* templates = DLG_MOVEAITEMPLATE::Instance::s_lpInstance.Dialog();
          ASSERT_NE(templates, nullptr);
          selected = static_cast<int>(
              SendMessageA(harness::Control(templates->GetHwnd(), 1112), LB_GETCURSEL, 0, 0));
          SetDlgItemTextA(templates->GetHwnd(), 1044, "空");
          EXPECT_TRUE(harness::ClickControl(templates->GetHwnd(), 1006));
        });
        Press(1072);
      },
      1007);
  EXPECT_TRUE(BoxTexts().empty());
  // The new template is appended after "A", so the dialog opens on row 1.
  EXPECT_EQ(selected, 1);
  ASSERT_EQ(g_MoveAITemplates.size(), 2u);
  EXPECT_EQ(g_MoveAITemplates[1].m_strName, "空");
  EXPECT_TRUE(g_MoveAITemplates[1].m_aMoveAI.empty());
  VECTOR_CLASS<cMoveAITemplate> file = TemplateFile();
  ASSERT_EQ(file.size(), 2u);
  EXPECT_TRUE(file[1].m_aMoveAI.empty());
}

TEST_F(DlgEnemySetTest, Snapshot) {
  g_MoveAITemplates = {Template("A", 0)};
  int colours = 0;
  Run([&] { colours = snapshot::Write(Dialog().GetHwnd(), "enemy_set.png"); }, 1007);
  // The written image must give a result of at least 3.
  EXPECT_GE(colours, 3);
}

}  // namespace
