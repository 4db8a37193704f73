// Icons and bitmaps loaded from the program's resources or from files.
#include <cstring>
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "platform/core/files.h"
#include "platform/core/whole_file.h"
#include "platform/gdi/wingdi.h"
#include "platform/res/resource.h"
#include "platform/ui/icon_table.h"
#include "platform/ui/picture_decoder.h"

using namespace ui;

#ifndef ERROR_BAD_FORMAT
#define ERROR_BAD_FORMAT 11
#endif

namespace {

// A shared icon is made once per resource and size, and never destroyed.
struct SharedIcons {
  // Guards both containers below.
  std::mutex mutex;
  // Keyed by the upper-cased name, the requested cx and the requested cy.
  std::map<std::tuple<std::string, int, int>, HICON> byKey;
  // Lets DestroyIcon recognise a shared icon and keep it.
  std::set<HICON> handles;
};

SharedIcons& Shared() {
  // Allocated once and never deleted.
  static SharedIcons* shared = new SharedIcons();
  return *shared;
}

// Integer IDs become "#" plus the decimal value, so MAKEINTRESOURCE(101) gives "#101". Names are
// upper-cased, so "App" and "APP" share one cache entry.
std::string NameKey(LPCSTR name) {
  if (IS_INTRESOURCE(name)) return "#" + std::to_string(reinterpret_cast<ULONG_PTR>(name));
  std::string s = name;
  for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

// The picture's bytes: a file, or the resource of the type.
bool PictureBytes(LPCSTR name, LPCSTR type, UINT flags, std::vector<uint8_t>& out) {
  if (!name) return false;
  // A file can only be named by a string, never by an integer resource.
  if (flags & LR_LOADFROMFILE) return !IS_INTRESOURCE(name) && ReadWholeFile(name, whole_file::kPictureBytes, &out);
  HRSRC r = FindResourceA(nullptr, name, type);
  if (!r) return false;
  const uint8_t* data = static_cast<const uint8_t*>(LockResource(LoadResource(nullptr, r)));
  out.assign(data, data + SizeofResource(nullptr, r));
  return true;
}

bool LoadPicture(LPCSTR name, LPCSTR type, UINT flags, IconImage& out) {
  std::vector<uint8_t> bytes;
  if (!PictureBytes(name, type, flags, bytes)) {
    // Keeps any error a lower layer set; this works because LoadImageA resets the error to
    // ERROR_SUCCESS first.
    if (GetLastError() == ERROR_SUCCESS) SetLastError(ERROR_FILE_NOT_FOUND);
    return false;
  }
  if (!DecodePicture(bytes.data(), bytes.size(), out)) {
    SetLastError(ERROR_BAD_FORMAT);
    return false;
  }
  return true;
}

// A positive asked size wins. Otherwise LR_DEFAULTSIZE picks the system metric, else the picture's
// own size is used.
int SideOf(int asked, int own, UINT flags, int metric) {
  if (asked > 0) return asked;
  return (flags & LR_DEFAULTSIZE) ? GetSystemMetrics(metric) : own;
}

HICON MakeIcon(LPCSTR name, int cx, int cy, UINT flags) {
  auto& shared = Shared();
  // The lock is held through the load and the decode, so two threads asking for the same shared
  // icon get one handle.
  std::lock_guard<std::mutex> lock(shared.mutex);
  // The key uses the requested sizes, not the resolved ones, so every LoadIconA call (0, 0) shares
  // one entry.
  auto key = std::make_tuple(NameKey(name), cx, cy);
  if (flags & LR_SHARED) {
    auto it = shared.byKey.find(key);
    if (it != shared.byKey.end()) return it->second;
  }
  IconImage picture;
  // Failures are not cached; the next call tries again.
  if (!LoadPicture(name, RT_ICON, flags, picture)) return nullptr;
  int width = SideOf(cx, picture.width, flags, SM_CXICON);
  int height = SideOf(cy, picture.height, flags, SM_CYICON);
  HICON icon = IconTable::Get().Add(std::make_shared<IconImage>(ScalePicture(picture, width, height)));
  if (flags & LR_SHARED) {
    shared.byKey[key] = icon;
    shared.handles.insert(icon);
  }
  return icon;
}

HBITMAP MakeBitmap(LPCSTR name, int cx, int cy, UINT flags) {
  IconImage picture;
  if (!LoadPicture(name, RT_BITMAP, flags, picture)) return nullptr;
  // Bitmaps ignore LR_DEFAULTSIZE and LR_SHARED; a size of 0 or less keeps the picture's own.
  IconImage sized = ScalePicture(picture, cx > 0 ? cx : picture.width, cy > 0 ? cy : picture.height);
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  info.bmiHeader.biWidth = sized.width;
  // A negative height makes the DIB top-down, so the picture's rows copy straight across in order.
  info.bmiHeader.biHeight = -sized.height;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  HBITMAP bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  if (!bitmap || !bits) return nullptr;
  std::memcpy(bits, sized.pixels.data(), sized.pixels.size() * sizeof(uint32_t));
  return bitmap;
}

}  // namespace

// The instance is ignored; resources are always looked up with a null module.
HANDLE LoadImageA(HINSTANCE, LPCSTR name, UINT type, int cx, int cy, UINT flags) {
  SetLastError(ERROR_SUCCESS);
  switch (type) {
    case IMAGE_ICON:
      return MakeIcon(name, cx, cy, flags);
    case IMAGE_BITMAP:
      return MakeBitmap(name, cx, cy, flags);
    default:
      SetLastError(ERROR_INVALID_PARAMETER);
      return nullptr;
  }
}

HICON LoadIconA(HINSTANCE instance, LPCSTR name) {
  return static_cast<HICON>(LoadImageA(instance, name, IMAGE_ICON, 0, 0, LR_DEFAULTSIZE | LR_SHARED));
}

BOOL DestroyIcon(HICON icon) {
  {
    auto& shared = Shared();
    std::lock_guard<std::mutex> lock(shared.mutex);
    // A shared icon reports success but stays alive for later lookups.
    if (shared.handles.count(icon)) return TRUE;
  }
  if (IconTable::Get().Remove(icon)) return TRUE;
  SetLastError(ERROR_INVALID_HANDLE);
  return FALSE;
}
