/*
 * Builds and serves a tree of named containers and properties shaped like the DirectX diagnostic
 * provider's. MachineTree assembles a fresh tree with fixed DirectX version strings and one
 * display device whose identity comes from adapter 0. Create hands that tree out as a shared
 * constant unless a test override, held under a mutex, is active. Containers find children and
 * properties by a linear search on the name. Setting a property name that already exists replaces
 * its value in place.
 */
#include "platform/d3d/diagnostics_provider.h"

#include <cstdio>
#include <mutex>

#include "platform/core/process_reset.h"
#include "platform/d3d/d3d9.h"

namespace {

struct Override {
  std::mutex mutex;
  bool active = false;
  std::shared_ptr<const DxDiagContainer> root;
};

Override& TheOverride() {
  // Allocated once and never deleted, so it is not torn down along with other statics.
  static Override* o = new Override();
  return *o;
}

void AddDisplayDevice(DxDiagContainer& devices) {
  DxDiagContainer& device = devices.AddChild("0");
  // Zeroed first, so if Direct3DCreate9 fails the description and driver stay empty and the
  // version reads 0.0.0.0.
  D3DADAPTER_IDENTIFIER9 id{};
  IDirect3D9* d3d = Direct3DCreate9(D3D_SDK_VERSION);
  if (d3d) {
    d3d->GetAdapterIdentifier(0, 0, &id);
    d3d->Release();
  }
  char version[64];
  std::snprintf(version, sizeof version, "%u.%u.%u.%u",
                static_cast<unsigned>(static_cast<uint32_t>(id.DriverVersion.HighPart) >> 16),
                static_cast<unsigned>(id.DriverVersion.HighPart & 0xFFFF),
                static_cast<unsigned>(id.DriverVersion.LowPart >> 16),
                static_cast<unsigned>(id.DriverVersion.LowPart & 0xFFFF));
  device.SetString("szDescription", id.Description);
  device.SetString("szDriverName", id.Driver);
  device.SetString("szDriverVersion", version);
  device.SetString("szDDIVersionEnglish", "9");
  device.SetString("szDisplayMemoryEnglish", "256 MB");
}

}  // namespace

std::string DxDiagContainer::ChildName(size_t index) const {
  return index < children_.size() ? children_[index].name_ : std::string();
}

const DxDiagContainer* DxDiagContainer::Child(const std::string& name) const {
  for (const DxDiagContainer& c : children_) {
    if (c.name_ == name) return &c;
  }
  return nullptr;
}

const DxDiagValue* DxDiagContainer::Property(const std::string& name) const {
  for (const NamedValue& p : properties_) {
    if (p.name == name) return &p.value;
  }
  return nullptr;
}

// The reference points into children_, so it stays valid only until the next AddChild on this same
// container reallocates the vector.
DxDiagContainer& DxDiagContainer::AddChild(const std::string& name) {
  children_.emplace_back(name);
  return children_.back();
}

// An existing name keeps its position and switches to a string value; a new name is appended at
// the end.
void DxDiagContainer::SetString(const std::string& name, const std::string& text) {
  for (NamedValue& p : properties_) {
    if (p.name == name) {
      p.value = DxDiagValue{true, text, 0};
      return;
    }
  }
  properties_.push_back(NamedValue{name, DxDiagValue{true, text, 0}});
}

void DxDiagContainer::SetNumber(const std::string& name, int32_t number) {
  for (NamedValue& p : properties_) {
    if (p.name == name) {
      p.value = DxDiagValue{false, std::string(), number};
      return;
    }
  }
  properties_.push_back(NamedValue{name, DxDiagValue{false, std::string(), number}});
}

DxDiagContainer DiagnosticsProvider::MachineTree() {
  DxDiagContainer root("DxDiag_Root");
  // The system container must be filled before the next root.AddChild, which may move it.
  DxDiagContainer& system = root.AddChild("DxDiag_SystemInfo");
  system.SetString("szDirectXVersionEnglish", "4.09.0000.0904");
  system.SetString("szDirectXVersionLongEnglish", "DirectX 9.0c (4.09.0000.0904)");
  system.SetNumber("dwDirectXVersionMajor", 9);
  AddDisplayDevice(root.AddChild("DxDiag_DisplayDevices"));
  return root;
}

std::shared_ptr<const DxDiagContainer> DiagnosticsProvider::Create() {
  Override& o = TheOverride();
  {
    std::lock_guard<std::mutex> lock(o.mutex);
    // The override is returned even when it is null, which is how a test makes creation fail;
    // otherwise a new tree is built on every call.
    if (o.active) return o.root;
  }
  return std::make_shared<const DxDiagContainer>(MachineTree());
}

void DiagnosticsProvider::OverrideForTest(std::shared_ptr<const DxDiagContainer> root) {
  Override& o = TheOverride();
  std::lock_guard<std::mutex> lock(o.mutex);
  o.active = true;
  o.root = std::move(root);
}

void DiagnosticsProvider::ResetOverride() {
  Override& o = TheOverride();
  std::lock_guard<std::mutex> lock(o.mutex);
  o.active = false;
  o.root.reset();
}

namespace {
// Pairs ResetOverride with RESET_DEVICES through ProcessResetPart at static initialisation.
const ProcessResetPart kResetDiagnostics(RESET_DEVICES, &DiagnosticsProvider::ResetOverride);
}  // namespace
