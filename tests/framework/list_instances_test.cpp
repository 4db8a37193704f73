// Cut, copy, paste and clear on one list of each record family: plain
// records, records with their own reset, the placed enemy (which leaves the
// map when reset), ints and vectors of ints.
#include <gtest/gtest.h>

#include "ctrl_test_support.h"
#include "datamodel/event.h"
#include "datamodel/put_enemy.h"

namespace ctrltest {
namespace {

// Marks a record with a number and reads it back; Defaulted says whether a
// record is in its reset state.
int Mark(cEdPicture& r, int n) { return r.m_strName = std::to_string(n), n; }
// Reads back the number Mark stored in the name; an empty name reads as 0.
int Read(cEdPicture& r) { return r.m_strName.empty() ? 0 : std::stoi(r.m_strName); }
bool Defaulted(cEdPicture& r) { return r.m_strName.empty(); }
int Mark(cEvent& r, int n) { return r.m_nReserved = n; }
int Read(cEvent& r) { return r.m_nReserved; }
// An event in its reset state carries no mark and exactly one page.
bool Defaulted(cEvent& r) { return r.m_nReserved == 0 && r.m_vPage.size() == 1; }
int Mark(cPutEnemy& r, int n) { return r.m_nEnemy = n; }
int Read(cPutEnemy& r) { return r.m_nEnemy; }
// A placed enemy in its reset state has no enemy and both coordinates at -1.
bool Defaulted(cPutEnemy& r) { return r.m_nEnemy == 0 && r.m_nX == -1 && r.m_nY == -1; }
int Mark(int& r, int n) { return r = n; }
int Read(int& r) { return r; }
bool Defaulted(int& r) { return r == 0; }
// A vector is marked by making n its single element.
int Mark(VECTOR_CLASS<int>& r, int n) { return r.assign(1, n), n; }
int Read(VECTOR_CLASS<int>& r) { return r.empty() ? 0 : r[0]; }
bool Defaulted(VECTOR_CLASS<int>& r) { return r.empty(); }

// A minimal dialog that holds one list of T, so the same test runs on each record family in the
// type list.
template <typename T>
class FamilyDlg : public DLG_BASE<FamilyDlg<T>> {
 public:
  // The setup points the list at m_Work and m_Current, and each row's text is the number Read
  // finds in its record.
  FamilyDlg() : DLG_BASE<FamilyDlg<T>>(9102, nullptr, 1, nullptr) {
    m_Setup.nID = kList;
    m_Setup.lpVector = &m_Work;
    m_Setup.lpCurrent = &m_Current;
    m_Setup.lpfnRowText = [](std::string* text, int, T* record) { *text = std::to_string(Read(*record)); };
  }
  INT_PTR DlgProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) override {
    return this->WndProc(hwnd, message, wParam, lParam) ? 1 : 0;
  }
  // The base initialisation runs first; then the list is attached to its control and registered
  // with the dialog.
  void OnInitDialog(WPARAM wParam, LPARAM lParam) override {
    DLG_CLASS::OnInitDialog(wParam, lParam);
    m_List.Attach(this, m_Setup);
    this->AddCtrl(&m_List);
  }
  // Sets the selection flags directly, makes the last given row current and rebuilds the text. The
  // rows argument must not be empty, since its last element is read.
  void Select(const std::vector<int>& rows) {
    for (int& flag : m_List.m_vSelFlags) flag = 0;
    for (int row : rows) m_List.m_vSelFlags.At(row) = 1;
    m_List.m_nCurSel = rows.back();
    m_List.RebuildText();
  }
  std::vector<int> Values() {
    std::vector<int> values;
    for (T& record : m_Work) values.push_back(Read(record));
    return values;
  }

  VECTOR_CLASS<T> m_Work;
  T m_Current{};
  CTRL_LIST_CLASS<T> m_List;
  ListSetup<T> m_Setup;
};

template <typename T>
class ListFamilyTest : public ::testing::Test {
 protected:
  void SetUp() override { ResetAll(); }
  void TearDown() override { ResetAll(); }
};

using Families = ::testing::Types<cEdPicture, cEvent, cPutEnemy, int, VECTOR_CLASS<int>>;
TYPED_TEST_SUITE(ListFamilyTest, Families);

TYPED_TEST(ListFamilyTest, CutCopyPasteAndClear) {
  FamilyDlg<TypeParam> dlg;
  dlg.m_Work.resize(4);
  for (int i = 0; i < 4; ++i) Mark(dlg.m_Work[static_cast<size_t>(i)], i + 1);
  dlg.CreateModeless(0, 1);
  harness::Pump();
  CTRL_LIST_CLASS<TypeParam>& list = dlg.m_List;

  dlg.Select({0, 2});
  // The records start as 1 2 3 4, and copying rows 0 and 2 puts two records in the buffer.
  EXPECT_EQ(list.Copy(), 1);
  EXPECT_EQ(list.m_CopyVector.size(), 2u);
  dlg.Select({1});
  // Cutting row 1 leaves 1 3 4 and replaces the buffer with just the 2.
  EXPECT_EQ(list.Cut(), 1);
  EXPECT_EQ(dlg.Values(), (std::vector<int>{1, 3, 4}));
  EXPECT_EQ(list.m_CopyVector.size(), 1u);
  dlg.Select({2});
  // The paste goes in front of row 2, giving 1 3 2 4, and the pasted 2 becomes current.
  EXPECT_EQ(list.Paste(list.m_CopyVector), 1);
  EXPECT_EQ(dlg.Values(), (std::vector<int>{1, 3, 2, 4}));
  EXPECT_EQ(Read(dlg.m_Current), 2);
  dlg.Select({0, 3});
  // Rows 0 and 3 are reset in place. Row 3 was made current by Select, so the current record is
  // reset too.
  EXPECT_EQ(list.Clear(), 1);
  EXPECT_TRUE(Defaulted(dlg.m_Work[0]));
  EXPECT_TRUE(Defaulted(dlg.m_Work[3]));
  EXPECT_EQ(Read(dlg.m_Work[1]), 3);
  EXPECT_TRUE(Defaulted(dlg.m_Current));
}

}  // namespace
}  // namespace ctrltest
