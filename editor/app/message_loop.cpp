#include "editor/app/message_loop.h"

#include <algorithm>
#include <vector>

#include "editor/app/dlg_main.h"
#include "editor/app/dlg_worldmap.h"
#include "editor/app/editor_state.h"
#include "editor/app/view_main.h"
#include "editor/database/prop_database.h"
#include "editor/database/prop_dbskill.h"
#include "framework/base/frame_pacing.h"
#include "framework/prop_class.h"
#include "platform/core/clock.h"
#include "platform/display/display.h"
#include "platform/display/display_backend.h"
#include "platform/display/frame_announce.h"

namespace {

// The open database sheet, if any.
PROP_DATABASE* DatabaseSheet() { return dynamic_cast<PROP_DATABASE*>(g_lpDatabaseSheet); }

// The sheet's current tab and its skill sheet, read once per pass.
void FollowDatabaseSheet() {
  PROP_DATABASE* sheet = DatabaseSheet();
  g_nDatabasePage = sheet && sheet->m_hSheet ? sheet->GetCurPage() : 0;
  g_lpSkillSheet = sheet ? sheet->SkillSheet() : nullptr;
}

// The database sheet's animation pages and the skill sheet run a frame
// clock; everything else waits for input.
bool AnimationShown() {
  if (!g_lpDatabaseSheet) return false;
  return g_nDatabasePage == 7 || g_nDatabasePage == 8 || g_lpSkillSheet;
}

void WaitForFrameOrMessage() {
  if (!AnimationShown()) {
    WaitMessage();
    return;
  }
  while (!FrameLimiter(20)) Sleep(1);
}

void RestoreFocus() {
  if (!g_bFocusRestore) return;
  g_bFocusRestore = 0;
  if (g_ViewMain.WindowGroup == 0 && g_lpMainDlg) {
    SetFocus(g_lpMainDlg->GetHwnd());
  } else if (g_ViewMain.WindowGroup == 2) {
    DLG_WORLDMAP* world = DLG_WORLDMAP::Instance::s_lpInstance;
    if (world && world->GetHwnd()) SetFocus(world->GetHwnd());
  }
}

// The first time the queue is empty the stage window is shown and painted:
// a waiting benchmark is told so.
void AnnounceShown() {
  static bool announced = false;
  if (announced) return;
  announced = true;
  if (display::DisplayBackend* running = display::CurrentDisplay())
    display::AnnounceFrameShown(running->Name().c_str());
}

}  // namespace

int IdleProc() {
  if (!g_lpMainDlg) return 1;
  FollowDatabaseSheet();
  WaitForFrameOrMessage();
  RestoreFocus();
  FrameCounter(1);
  // The idle steps open popup menus too.
  ProcedureScope running;
  // A step's popup or modal loop may close windows and delete their objects
  // (the session's end, a closed editor): the steps go over a copy of the
  // list and skip each window no longer on it, and the sheets are looked
  // up again after them.
  const std::vector<WND_CLASS*> windows = g_WindowList.Windows();
  for (WND_CLASS* window : windows) {
    const std::vector<WND_CLASS*>& listed = g_WindowList.Windows();
    if (std::find(listed.begin(), listed.end(), window) == listed.end()) continue;
    ProcedureScope step(window);
    window->OnIdle();
  }
  FollowDatabaseSheet();
  if (PROP_DATABASE* sheet = DatabaseSheet()) sheet->OnIdle(1);
  if (auto* skills = dynamic_cast<PROP_DBSKILL*>(g_lpSkillSheet)) skills->OnIdle(1);
  return 1;
}

int RunMessageLoop() {
  MSG message;
  for (;;) {
    if (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
      if (message.message == WM_QUIT) return static_cast<int>(message.wParam);
      if (!g_WindowList.PreTranslate(&message)) {
        TranslateMessage(&message);
        DispatchMessageA(&message);
      }
      continue;
    }
    AnnounceShown();
    if (g_bTestPlay || !g_bAppActive) {
      WaitMessage();
    } else if (!IdleProc()) {
      return 0;
    }
  }
}
