/*
 * Builds a text report of the display mode and the Direct3D adapters and appends it to the log.
 * FormatDisplayReport writes the mode and colour depth first. When a device and a diagnostics root
 * exist, it adds the DirectX version and texture memory, then one block per adapter: identifier,
 * texture limits, selected capability flags and a table of format checks. WriteDisplayReport
 * converts the text to CR LF line ends and appends it to a log file that must already exist.
 */
#include "game/engine/display_report.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <memory>

#include "game/engine/dd_state.h"
#include "game/engine/system_ini.h"
#include "platform/core/file_wrappers.h"
#include "platform/d3d/d3d9.h"
#include "platform/d3d/diagnostics_provider.h"
#include "reportlog/report_log.h"

namespace {

struct UsageRow {
  const char* surface;
  const char* texture;
  DWORD usage;
};

// Each row pairs a surface label and a texture label with one usage flag, which is checked once
// for each resource type.
const UsageRow kUsageRows[] = {
    {"AU-SU", "AU-TE", 0x400}, {"DE-SU", "DE-TE", 0x2},   {"DM-SU", "DM-TE", 0x4000}, {"DO-SU", "DO-TE", 0x20},
    {"DY-SU", "DY-TE", 0x200}, {"NP-SU", "NP-TE", 0x100}, {"PO-SU", "PO-TE", 0x40},   {"RT-SU", "RT-TE", 0x80},
    {"RE-SU", "RE-TE", 0x1},   {"SO-SU", "SO-TE", 0x10},  {"WR-SU", "WR-TE", 0x8},
};

std::string Format(const char* format, ...) __attribute__((format(printf, 1, 2)));
std::string Format(const char* format, ...) {
  char buffer[512];
  va_list args;
  va_start(args, format);
  // Output longer than 511 characters is cut short by vsnprintf.
  std::vsnprintf(buffer, sizeof buffer, format, args);
  va_end(args);
  return buffer;
}

// Turns a CheckDeviceFormat result into a mark: one each for success, not available and invalid
// call, with every other result sharing the fourth.
const char* Mark(HRESULT hr) {
  if (hr == D3D_OK) return "○ ";
  if (hr == D3DERR_NOTAVAILABLE) return "× ";
  if (hr == D3DERR_INVALIDCALL) return "？ ";
  return "－ ";
}

std::string SystemInfoLines(const DxDiagContainer& root, IDirect3DDevice9* device) {
  const DxDiagContainer* info = root.Child("DxDiag_SystemInfo");
  if (!info) return {};
  std::string out;
  const DxDiagValue* version = info->Property("szDirectXVersionLongEnglish");
  // The version text is cut to 100 characters; a missing or non-string value adds no line.
  if (version && version->isString && !version->text.empty()) out += version->text.substr(0, 100) + "\n";
  // Shifting the byte count right by 20 gives whole megabytes: 268435456 gives 256.
  out += Format("TextureMem : %dMB\n", static_cast<int>(device->GetAvailableTextureMem() >> 20));
  return out;
}

std::string AdapterLines(IDirect3D9* d3d, UINT adapter) {
  std::string out = Format("---デバイス%d\n", static_cast<int>(adapter));
  D3DADAPTER_IDENTIFIER9 id{};
  d3d->GetAdapterIdentifier(adapter, 0, &id);
  out += Format("Description : %s\n", id.Description);
  out += Format("Driver : %s %d\n", id.Driver, static_cast<int>(id.DriverVersion.LowPart));
  D3DCAPS9 caps{};
  d3d->GetDeviceCaps(adapter, D3DDEVTYPE_HAL, &caps);
  out += Format("TextureMaxSize : (%d,%d)\n", static_cast<int>(caps.MaxTextureWidth),
                static_cast<int>(caps.MaxTextureHeight));
  out += Format("TextureMaxBlend : (%d,%d)\n", static_cast<int>(caps.MaxTextureBlendStages),
                static_cast<int>(caps.MaxSimultaneousTextures));
  if (caps.Caps3 & 0x20) out += "D3DCAPS3_ALPHA_FULLSCREEN_FLIP_OR_DISCARD\n";
  if (caps.TextureCaps & 0x2) out += "D3DPTEXTURECAPS_POW2\n";
  if (caps.TextureCaps & 0x20) out += "D3DPTEXTURECAPS_SQUAREONLY\n";
  if (caps.Caps2 & 0x20000000) out += "D3DCAPS2_DYNAMICTEXTURES\n";
  // Without state, X8R8G8B8 is used as both the display format and the checked format.
  D3DFORMAT format = lpDTCon ? lpDTCon->backBufferFormat : D3DFMT_X8R8G8B8;
  for (const UsageRow& row : kUsageRows) {
    // Every adapter's table tests the adapter in use.
    out += row.surface;
    out += Mark(d3d->CheckDeviceFormat(0, D3DDEVTYPE_HAL, format, row.usage, D3DRTYPE_SURFACE, format));
    out += row.texture;
    out += Mark(d3d->CheckDeviceFormat(0, D3DDEVTYPE_HAL, format, row.usage, D3DRTYPE_TEXTURE, format));
    out += "\n";
  }
  return out;
}

// The Direct3D half; empty without a device or a provider.
std::string DxDiagLines() {
  IDirect3DDevice9* device = lpDevice;
  IDirect3D9* d3d = lpD3D;
  if (!device || !d3d) return {};
  std::shared_ptr<const DxDiagContainer> root = DiagnosticsProvider::Create();
  if (!root) return {};
  std::string out = SystemInfoLines(*root, device);
  for (UINT i = 0; i < d3d->GetAdapterCount(); ++i) out += AdapterLines(d3d, i);
  return out;
}

}  // namespace

std::string FormatDisplayReport(int windowed, int colorBits) {
  std::string out = windowed ? "Mode : Window\n" : "Mode : Fullscreen\n";
  out += Format("Bpp : %d\n", colorBits);
  return out + DxDiagLines();
}

int WriteDisplayReport() {
  HANDLE file = INVALID_HANDLE_VALUE;
  // If the log cannot be opened, nothing is written and 0 is returned.
  if (!OpenFileWriteExisting(&file, GetLogFilePath().c_str())) return 0;
  SeekEnd(file);
  std::string text = FormatDisplayReport(lpDTCon ? lpDTCon->bWindowed : 1, g_nColorBits);
  // The log is a CR LF text file.
  std::string crlf;
  // Each LF gains a CR before it: "a\nb" becomes "a\r\nb".
  for (char c : text) {
    if (c == '\n') crlf += '\r';
    crlf += c;
  }
  WriteBytes(file, crlf.data(), static_cast<DWORD>(crlf.size()));
  CloseFile(&file);
  return 1;
}
