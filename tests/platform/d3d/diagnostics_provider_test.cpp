// The diagnostics stand-in answers the display report's questions with this
// machine's values, and tests can replace or withhold its tree.
#include "platform/d3d/diagnostics_provider.h"

#include <gtest/gtest.h>

#include "platform/d3d/d3d9.h"

namespace {

// The override is static state of DiagnosticsProvider, so every test resets it to keep it from
// leaking into the tests that follow.
class Diagnostics : public ::testing::Test {
 protected:
  void TearDown() override { DiagnosticsProvider::ResetOverride(); }
};

// Folds a lookup into one comparable string: a missing container, a missing property and a numeric
// value each give a distinct marker, so a failed check shows which step came up empty.
std::string Text(const DxDiagContainer* c, const char* property) {
  if (!c) return "<no container>";
  const DxDiagValue* v = c->Property(property);
  if (!v) return "<no property>";
  return v->isString ? v->text : "<number>";
}

TEST_F(Diagnostics, MachineTreeAnswersWhatTheDisplayReportAsks) {
  auto root = DiagnosticsProvider::Create();
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(Text(root->Child("DxDiag_SystemInfo"), "szDirectXVersionLongEnglish"),
            "DirectX 9.0c (4.09.0000.0904)");
  const DxDiagContainer* devices = root->Child("DxDiag_DisplayDevices");
  ASSERT_NE(devices, nullptr);
  ASSERT_EQ(devices->ChildCount(), 1u);
  // Children are looked up by name, so the first device is reached through the name at index 0.
  const DxDiagContainer* first = devices->Child(devices->ChildName(0));
  EXPECT_EQ(Text(first, "szDDIVersionEnglish"), "9");
  // The device matches the renderer's adapter identifier.
  IDirect3D9* d3d = Direct3DCreate9(D3D_SDK_VERSION);
  ASSERT_NE(d3d, nullptr);
  D3DADAPTER_IDENTIFIER9 id{};
  ASSERT_EQ(d3d->GetAdapterIdentifier(0, 0, &id), D3D_OK);
  d3d->Release();
  EXPECT_EQ(Text(first, "szDescription"), id.Description);
  EXPECT_EQ(Text(first, "szDriverName"), id.Driver);
  // An index past the last child yields an empty name, and an unknown child name yields null.
  EXPECT_EQ(devices->ChildName(1), "");
  EXPECT_EQ(root->Child("DxDiag_Missing"), nullptr);
}

TEST_F(Diagnostics, OverrideReplacesOrWithholdsTheTree) {
  auto tree = std::make_shared<DxDiagContainer>("root");
  // AddChild returns a reference to the new child, so calls chain down to the device's container.
  DxDiagContainer& device = tree->AddChild("DxDiag_DisplayDevices").AddChild("only");
  device.SetNumber("szDDIVersionEnglish", 11);
  DiagnosticsProvider::OverrideForTest(tree);
  auto root = DiagnosticsProvider::Create();
  ASSERT_NE(root, nullptr);
  // The override replaces the tree outright; no part of the machine tree, such as system info, is
  // merged in.
  EXPECT_EQ(root->Child("DxDiag_SystemInfo"), nullptr);
  const DxDiagValue* v = root->Child("DxDiag_DisplayDevices")->Child("only")->Property("szDDIVersionEnglish");
  ASSERT_NE(v, nullptr);
  EXPECT_FALSE(v->isString);
  EXPECT_EQ(v->number, 11);

  // A null override withholds the tree, and Create returns null until ResetOverride restores the
  // machine tree.
  DiagnosticsProvider::OverrideForTest(nullptr);
  EXPECT_EQ(DiagnosticsProvider::Create(), nullptr);
  DiagnosticsProvider::ResetOverride();
  EXPECT_NE(DiagnosticsProvider::Create(), nullptr);
}

// A property keeps only its last value and its last kind, string or number.
TEST_F(Diagnostics, SettingAPropertyAgainReplacesIt) {
  DxDiagContainer c("c");
  c.SetString("p", "one");
  c.SetNumber("p", 2);
  c.SetString("p", "three");
  ASSERT_NE(c.Property("p"), nullptr);
  EXPECT_TRUE(c.Property("p")->isString);
  EXPECT_EQ(c.Property("p")->text, "three");
}

}  // namespace
