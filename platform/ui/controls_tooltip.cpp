// tooltips_class32: keeps its tools (TTM_ADDTOOL and the rest) without
// showing anything; TTF_SUBCLASS is recorded, not acted on.
#include <algorithm>
#include <string>
#include <vector>

#include "platform/ui/control_internal.h"

namespace controls {
namespace {

// The smallest cbSize the tooltip accepts: the structure must reach up to lParam, not including
// it. A TTTOOLINFOA with a smaller cbSize, or a null pointer, is refused by TTM_ADDTOOLA and
// ignored by the other tool messages.
constexpr UINT kToolInfoMinSize = static_cast<UINT>(offsetof(TTTOOLINFOA, lParam));

// One registered tool. The pair hwnd and id identifies it, and text holds its own copy of the
// string, so the caller's buffer need not outlive the message.
struct Tool {
  UINT flags = 0;
  HWND hwnd = nullptr;
  UINT_PTR id = 0;
  RECT rect{};
  HINSTANCE hinst = nullptr;
  std::string text;
  // True when the text was given as LPSTR_TEXTCALLBACKA; text is then kept empty.
  bool callback = false;
  LPARAM lParam = 0;
};

class Tooltip {
 public:
  explicit Tooltip(HWND hwnd) : hwnd_(hwnd) {}
  LRESULT Handle(UINT msg, WPARAM wp, LPARAM lp);

 private:
  static bool Usable(const TTTOOLINFOA* info) { return info != nullptr && info->cbSize >= kToolInfoMinSize; }
  int Find(const TTTOOLINFOA* info) const;
  void StoreText(Tool& tool, const TTTOOLINFOA& info) const;
  LRESULT Add(const TTTOOLINFOA* info);
  void Fill(const Tool& tool, TTTOOLINFOA* info) const;

  HWND hwnd_;
  std::vector<Tool> tools_;
  bool active_ = true;
  // Starts at -1, which the first TTM_SETMAXTIPWIDTH returns as the old width.
  int maxWidth_ = -1;
};

// Linear search on both hwnd and uId. Add replaces an entry that matches, so no pair is stored
// twice and the first match is the only one.
int Tooltip::Find(const TTTOOLINFOA* info) const {
  for (size_t i = 0; i < tools_.size(); ++i) {
    if (tools_[i].hwnd == info->hwnd && tools_[i].id == info->uId) return static_cast<int>(i);
  }
  return -1;
}

void Tooltip::StoreText(Tool& tool, const TTTOOLINFOA& info) const {
  tool.callback = info.lpszText == LPSTR_TEXTCALLBACKA;
  if (tool.callback || info.lpszText == nullptr) {
    tool.text.clear();
  } else if (IS_INTRESOURCE(info.lpszText)) {
    // Zero-filled, so if LoadStringA writes nothing the stored text is empty. Longer strings are
    // cut to 1023 characters plus the terminator.
    char buffer[1024] = {};
    LoadStringA(info.hinst, static_cast<UINT>(reinterpret_cast<UINT_PTR>(info.lpszText)), buffer,
                sizeof(buffer));
    tool.text = buffer;
  } else {
    tool.text = info.lpszText;
  }
}

// The whole entry is built before the lookup. A tool with the same hwnd and uId is overwritten in
// place, which keeps its index and the count. FALSE comes back only for a null or short structure.
LRESULT Tooltip::Add(const TTTOOLINFOA* info) {
  if (!Usable(info)) return FALSE;
  Tool tool;
  tool.flags = info->uFlags;
  tool.hwnd = info->hwnd;
  tool.id = info->uId;
  tool.rect = info->rect;
  tool.hinst = info->hinst;
  // lParam is read only when cbSize covers the whole structure except its last pointer-sized
  // member; otherwise 0 is stored.
  tool.lParam = info->cbSize >= sizeof(TTTOOLINFOA) - sizeof(void*) ? info->lParam : 0;
  StoreText(tool, *info);
  int existing = Find(info);
  if (existing >= 0) {
    tools_[static_cast<size_t>(existing)] = tool;
  } else {
    tools_.push_back(tool);
  }
  return TRUE;
}

// Text is written only into a real buffer, not into null, a resource id or the callback marker.
// The buffer must hold text.size() + 1 characters.
void Tooltip::Fill(const Tool& tool, TTTOOLINFOA* info) const {
  info->uFlags = tool.flags;
  info->hwnd = tool.hwnd;
  info->uId = tool.id;
  info->rect = tool.rect;
  info->hinst = tool.hinst;
  if (info->lpszText != nullptr && !IS_INTRESOURCE(info->lpszText) && info->lpszText != LPSTR_TEXTCALLBACKA) {
    std::copy(tool.text.begin(), tool.text.end(), info->lpszText);
    info->lpszText[tool.text.size()] = '\0';
  }
  if (info->cbSize >= sizeof(TTTOOLINFOA) - sizeof(void*)) info->lParam = tool.lParam;
}

LRESULT Tooltip::Handle(UINT msg, WPARAM wp, LPARAM lp) {
  TTTOOLINFOA* info = reinterpret_cast<TTTOOLINFOA*>(lp);
  switch (msg) {
    // Validating without drawing stops further WM_PAINT messages; nothing is ever shown.
    case WM_PAINT:
      ValidatePaint(hwnd_);
      return 0;
    case WM_NCHITTEST:
      return HTTRANSPARENT;
    case TTM_ADDTOOLA:
      return Add(info);
    case TTM_DELTOOLA: {
      // A removed tool shifts every later tool down one index.
      int i = Usable(info) ? Find(info) : -1;
      if (i >= 0) tools_.erase(tools_.begin() + i);
      return 0;
    }
    case TTM_NEWTOOLRECTA: {
      int i = Usable(info) ? Find(info) : -1;
      if (i >= 0) tools_[static_cast<size_t>(i)].rect = info->rect;
      return 0;
    }
    case TTM_UPDATETIPTEXTA: {
      int i = Usable(info) ? Find(info) : -1;
      if (i >= 0) StoreText(tools_[static_cast<size_t>(i)], *info);
      return 0;
    }
    case TTM_GETTOOLINFOA:
    // Both messages fill the same way, so TTM_GETTEXTA also returns flags, rect and hinst.
    case TTM_GETTEXTA: {
      int i = Usable(info) ? Find(info) : -1;
      if (i < 0) return FALSE;
      Fill(tools_[static_cast<size_t>(i)], info);
      return TRUE;
    }
    case TTM_SETTOOLINFOA: {
      int i = Usable(info) ? Find(info) : -1;
      // Add runs only for a tool that already exists, so this replaces the entry and never adds
      // one.
      if (i >= 0) Add(info);
      return 0;
    }
    case TTM_GETTOOLCOUNT:
      return static_cast<LRESULT>(tools_.size());
    case TTM_ACTIVATE:
      active_ = wp != 0;
      return 0;
    case TTM_SETMAXTIPWIDTH: {
      int old = maxWidth_;
      maxWidth_ = static_cast<int>(lp);
      return old;
    }
    case TTM_SETDELAYTIME:
    // Delays and relayed mouse messages are accepted and dropped.
    case TTM_RELAYEVENT:
      return 0;
    default:
      return DefWindowProcA(hwnd_, msg, wp, lp);
  }
}

}  // namespace

// No CS_DBLCLKS, so a quick second click arrives as an ordinary button message.
void RegisterTooltipClass() { RegisterStateClass(TOOLTIPS_CLASSA, StateProc<Tooltip>, 0); }

}  // namespace controls
