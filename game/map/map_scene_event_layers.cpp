// The map scene's message and picture actions and the drawing of their
// lists.
#include <iterator>
#include <string>

#include "game/engine/dd_device.h"
#include "game/engine/input.h"
#include "game/engine/scene_manager.h"
#include "game/engine/worker_threads.h"
#include "game/map/map_scene.h"
#include "game/map/string_vars.h"
#include "game/rules/party.h"

namespace {

// Sound number sent with the sound request to the event thread whenever a message or picture
// appears or is dismissed.
constexpr int kAdvanceSound = 13;
constexpr int kSoundRequest = 1;

// Reads integer parameter i of an action. A parameter past the end of the list reads as 0, so a
// short list leaves every later flag off.
int P(const cEventAct& act, int i) {
  return i < static_cast<int>(act.m_vInt.size()) ? act.m_vInt[static_cast<size_t>(i)] : 0;
}

void PostAdvanceSound() { g_EventThread.PostMsg(kSoundRequest, kAdvanceSound, 0); }

// Walks the list to position index. It gives null for any index outside the list, including -1.
template <typename T>
T* EntryAt(std::list<T>& list, int index) {
  if (index < 0 || index >= static_cast<int>(list.size())) return nullptr;
  return &*std::next(list.begin(), index);
}

template <typename T>
int IndexOf(std::list<T>& list, const T* entry) {
  // Finds an entry's position by its address and gives -1 when the entry is not in the list.
  int i = 0;
  for (T& e : list) {
    if (&e == entry) return i;
    ++i;
  }
  return -1;
}

template <typename T>
int FindById(std::list<T>& list, int id) {
  // Only entries flagged as having an id can match, and the first match wins. The result is -1
  // when nothing matches.
  int i = 0;
  for (T& e : list) {
    if (e.m_bHasId && e.m_nId == id) return i;
    ++i;
  }
  return -1;
}

template <typename T>
void EraseAt(std::list<T>& list, int index) {
  // An index outside the list, such as -1 from a failed search, leaves the list unchanged.
  if (index >= 0 && index < static_cast<int>(list.size())) list.erase(std::next(list.begin(), index));
}

// A new entry at index, or at the end for -1.
template <typename T>
T& InsertAt(std::list<T>& list, int index) {
  // An index equal to the size also lands at the end, through emplace before end().
  if (index < 0 || index > static_cast<int>(list.size())) return list.emplace_back();
  return *list.emplace(std::next(list.begin(), index));
}

SurfaceDesc* Screen() { return lpDTCon ? &lpDTCon->backBuffer : nullptr; }

}  // namespace

EventMessage* cMapScene::MessageAt(int index) { return EntryAt(m_lMessage, index); }
cPictureLayer* cMapScene::PictureAt(int index) { return EntryAt(m_lPicture, index); }

int cMapScene::RunMessage(const cEventAct& act) {
  const std::string source = act.m_vStr.empty() ? std::string() : act.m_vStr[0];
  const int erase = P(act, 15);
  int index = -1, reuse = 0;
  // Parameter 13 asks to replace the message with id parameter 14. Parameter 15 means only erase
  // it.
  if (P(act, 13)) {
    index = FindById(m_lMessage, P(act, 14));
    if (EventMessage* found = MessageAt(index)) {
      if (found->m_lpFace) {
        // The old face picture is always removed, because a new one is made below whenever
        // parameter 16 is set.
        EraseAt(m_lPicture, IndexOf(m_lPicture, static_cast<const cPictureLayer*>(found->m_lpFace)));
        found->m_lpFace = nullptr;
      }
      if (erase) {
        EraseAt(m_lMessage, index);
        return 0;
      }
      std::string text = source;
      ExpandMessageText(text);
      int w = 0, h = 0;
      MeasureMessageWindow(found->m_nWidthMode, text, &w, &h);
      // The old entry is reused only if the new text measures to exactly the old window size.
      // Otherwise it is erased, and the new message is inserted at the same position.
      reuse = w == found->m_nWidth && h == found->m_nHeight;
      if (!reuse) EraseAt(m_lMessage, index);
    }
  }
  if (erase) return 0;
  // Parameter 8 is scaled by 6 and by the frame rate over 60. Example: 5 at 60 fps gives 5*6*60/60
  // = 30 frames, and at 30 fps it gives 15.
  const int timer = static_cast<int>(P(act, 8) * 6.0 * g_SceneManager.m_nFrameRate / 60.0);
  EventMessage& message = reuse ? *MessageAt(index) : InsertAt(m_lMessage, index);
  message.Set(source, act.m_vInt, timer, reuse);
  if (message.m_nDisplayMode == EVDISP_UNTIL_KEY) PostAdvanceSound();
  // The message's position is stored so that ActMessage can count down its timer and erase it
  // later.
  m_nLastMessage = IndexOf(m_lMessage, static_cast<const EventMessage*>(&message));
  if (P(act, 16)) {
    PictureParams pp;
    pp.nPicture = P(act, 17);
    pp.nBeside = P(act, 18);
    pp.nOffsetX = P(act, 19);
    pp.nOffsetY = P(act, 20);
    pp.bFlipH = P(act, 21);
    pp.bFlipV = P(act, 22);
    pp.nAlpha = P(act, 23);
    pp.nScale = P(act, 25);
    pp.nDisplayMode = message.m_nDisplayMode;
    pp.nTimer = message.m_nTimer;
    pp.bHideWithToggle = message.m_bHideWithToggle;
    // The face picture is always added at the end of the picture list and linked to its message,
    // so its position is the list's last index.
    cPictureLayer& face = m_lPicture.emplace_back();
    face.SetPicture(pp, &message, m_nViewX, m_nViewY);
    message.m_lpFace = &face;
    m_nLastPicture = static_cast<int>(m_lPicture.size()) - 1;
  }
  return 1;
}

// Returns 1 when the action is finished and 0 to be called again next frame. Step 0 creates the
// message once, and an erase-only action finishes at once.
int cMapScene::ActMessage(const cEventAct& act, int& step) {
  if (step == 0) {
    if (!RunMessage(act)) return 1;
    step = 1;
  }
  const int mode = P(act, 7);
  // Messages kept until the stage ends stay in the list and let the event go on at once.
  if (mode == EVDISP_UNTIL_STAGE_END) {
    DrawMapDefault();
    return 1;
  }
  if (mode == EVDISP_TIMED) {
    EventMessage* last = MessageAt(m_nLastMessage);
    // Example: a timer of 30 makes 30 calls return 0 and the 31st finish. A missing message
    // finishes at once.
    if (last && --last->m_nTimer >= 0) {
      DrawMapDefault();
      return 0;
    }
  } else {
    if (!(g_Input[0].m_wButton & MAPBTN_DECIDE)) {
      DrawMapDefault();
      return 0;
    }
    PostAdvanceSound();
  }
  // The finished message is erased by its stored position, and its face picture too when one was
  // requested.
  EraseAt(m_lMessage, m_nLastMessage);
  if (P(act, 16)) EraseAt(m_lPicture, m_nLastPicture);
  return 1;
}

int cMapScene::RunPicture(const cEventAct& act) {
  int index = -1;
  // With an id (parameter 1), any picture with id parameter 2 is erased and the new one takes its
  // position. If none is found the new one is appended.
  if (P(act, 1)) {
    index = FindById(m_lPicture, P(act, 2));
    EraseAt(m_lPicture, index);
  }
  if (P(act, 3)) return 0;
  PictureParams pp;
  pp.nPicture = P(act, 0);
  pp.bHasId = P(act, 1);
  pp.nId = P(act, 2);
  pp.nPlacement = P(act, 4);
  pp.nCellX = P(act, 5);
  pp.nCellY = P(act, 6);
  pp.nOffsetX = P(act, 7);
  pp.nOffsetY = P(act, 8);
  pp.bFlipH = P(act, 9);
  pp.bFlipV = P(act, 10);
  pp.nAlpha = P(act, 11);
  pp.bKeepOnScreen = P(act, 12);
  pp.bFollowScreen = P(act, 13);
  pp.nScale = P(act, 14);
  pp.nDisplayMode = P(act, 15);
  // Unlike a message timer, this one is a fixed 6 frames per unit and does not scale with the
  // frame rate.
  pp.nTimer = P(act, 16) * 6;
  pp.bHideWithToggle = P(act, 17);
  cPictureLayer& picture = InsertAt(m_lPicture, index);
  picture.SetPicture(pp, nullptr, m_nViewX, m_nViewY);
  PostAdvanceSound();
  m_nLastPicture = IndexOf(m_lPicture, static_cast<const cPictureLayer*>(&picture));
  return 1;
}

int cMapScene::ActPicture(const cEventAct& act, int& step) {
  if (step == 0) {
    if (!RunPicture(act)) return 1;
    step = 1;
  }
  // Same waiting rules as ActMessage, with the display mode read from parameter 15.
  const int mode = P(act, 15);
  if (mode == EVDISP_UNTIL_STAGE_END) {
    DrawMapDefault();
    return 1;
  }
  if (mode == EVDISP_TIMED) {
    cPictureLayer* last = PictureAt(m_nLastPicture);
    if (last && --last->m_nTimer >= 0) {
      DrawMapDefault();
      return 0;
    }
  } else {
    if (!(g_Input[0].m_wButton & MAPBTN_DECIDE)) {
      DrawMapDefault();
      return 0;
    }
    PostAdvanceSound();
  }
  EraseAt(m_lPicture, m_nLastPicture);
  return 1;
}

void cMapScene::DrawEventPictures(int pictureArg) {
  (void)pictureArg;
  SurfaceDesc* screen = Screen();
  if (!screen) return;
  // Pictures are drawn in list order, so later entries cover earlier ones.
  for (cPictureLayer& picture : m_lPicture)
    picture.DrawPicture(screen, m_nViewX, m_nViewY, g_Party.m_bDisplayToggle);
}

void cMapScene::DrawEventMessages() {
  SurfaceDesc* screen = Screen();
  if (!screen) return;
  for (EventMessage& message : m_lMessage) message.Draw(screen, m_nViewX, m_nViewY, g_Party.m_bDisplayToggle);
}

void cMapScene::ReleaseEventLayers() {
  m_lMessage.clear();
  m_lPicture.clear();
  // Both stored positions go to -1, so later lookups by them find nothing.
  m_nLastMessage = m_nLastPicture = -1;
}
