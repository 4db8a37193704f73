// The stand-in for the DirectX diagnostic provider: the same tree of named
// containers holding named properties ("DxDiag_SystemInfo",
// "DxDiag_DisplayDevices" with one child per display device), answered with
// plain values of this machine and this renderer, without COM. Texts are
// CP932 (the provider's strings already converted to the ANSI code page).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// A property value: a string (VT_BSTR) or a 32-bit number.
struct DxDiagValue {
  bool isString = true;
  std::string text;
  int32_t number = 0;
};

// One container of the provider's tree.
class DxDiagContainer {
 public:
  explicit DxDiagContainer(std::string name = std::string()) : name_(std::move(name)) {}

  const std::string& name() const { return name_; }
  // Child containers, in the order they were added.
  size_t ChildCount() const { return children_.size(); }
  // The name of child index ("" past the end).
  std::string ChildName(size_t index) const;
  // The child of that name, or null.
  const DxDiagContainer* Child(const std::string& name) const;
  // The property of that name, or null.
  const DxDiagValue* Property(const std::string& name) const;

  // Building: appends a child (returned for filling) and sets a property.
  DxDiagContainer& AddChild(const std::string& name);
  void SetString(const std::string& name, const std::string& text);
  void SetNumber(const std::string& name, int32_t number);

 private:
  struct NamedValue {
    std::string name;
    DxDiagValue value;
  };
  std::string name_;
  std::vector<DxDiagContainer> children_;
  std::vector<NamedValue> properties_;
};

class DiagnosticsProvider {
 public:
  // The provider's root container; null when the provider cannot be created
  // (only when a test says so).
  static std::shared_ptr<const DxDiagContainer> Create();
  // The tree built from this machine: DirectX 9.0c, DDI version "9", and for
  // the display device the renderer's adapter description, driver name and
  // version and its texture memory.
  static DxDiagContainer MachineTree();

  // Tests: the tree Create answers with from now on (null: creation fails).
  static void OverrideForTest(std::shared_ptr<const DxDiagContainer> root);
  // Back to the machine's tree.
  static void ResetOverride();
};
