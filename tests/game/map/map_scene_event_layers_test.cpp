/*
 * Runs message and picture event actions through the map scene's handlers and checks their timing,
 * sounds, ids, face pictures and drawing order. SetUp writes a 48 by 48 single-colour PNG,
 * registers it as picture 1, creates font 2, empties the event thread's queue and enters the scene
 * with the view at (0, 0). MessageAct, PictureAct and WithId build the acts. Waits feeds one act
 * frame by frame, Sounds drains the queued sound messages, and At reads the back buffer.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "datamodel/event_act.h"
#include "game/engine/game_fonts.h"
#include "game/engine/worker_threads.h"
#include "game/map/map_scene.h"
#include "platform/gdi/png_writer.h"
#include "tests/game/map/map_world.h"

namespace {

using namespace mapworld;

// Fill colour of the test picture, so its pixels can be recognised on screen.
constexpr uint32_t kPictureColour = 0xC0F0C0;
// Colour the tests expect on a message window's outer edge.
constexpr uint32_t kBorder = 0xFAFAFA;

// Builds a kind 1 act with 26 ints and one string. Index 7 holds the display mode and index 8 the
// time; the remaining values are fixed for every test.
cEventAct MessageAct(const std::string& text, int mode, int time = 0) {
  cEventAct a;
  a.m_nKind = 1;
  a.m_vInt.resize(26);
  a.m_vStr.resize(1);
  a.m_vStr[0] = text;
  a.m_vInt[0] = 9;  // screen cells
  a.m_vInt[6] = 1;
  a.m_vInt[7] = mode;
  a.m_vInt[8] = time;
  a.m_vInt[10] = 1;  // window
  a.m_vInt[25] = 100;
  a.m_vInt[23] = 255;
  return a;
}

// Adds the id fields: index 13 is set, 14 holds the id, and 15 is the erase flag. Tests resend an
// act under the same id to replace or erase the entry.
cEventAct WithId(cEventAct a, int id, int erase = 0) {
  a.m_vInt[13] = 1;
  a.m_vInt[14] = id;
  a.m_vInt[15] = erase;
  return a;
}

// Builds a kind 2 act with 18 ints. Index 15 holds the display mode and index 16 the time. Tests
// set indices 1 and 2 for an id, 3 to erase, and 7 and 8 for offsets.
cEventAct PictureAct(int mode, int time = 0) {
  cEventAct a;
  a.m_nKind = 2;
  a.m_vInt.resize(18);
  a.m_vInt[0] = 1;
  a.m_vInt[4] = 9;
  a.m_vInt[11] = 255;
  a.m_vInt[12] = 1;
  a.m_vInt[13] = 1;
  a.m_vInt[14] = 100;
  a.m_vInt[15] = mode;
  a.m_vInt[16] = time;
  return a;
}

class MapSceneEventLayersTest : public MapWorld {
 protected:
  void SetUp() override {
    // The base fixture runs first, so the picture file and the database entry are added to the
    // world it prepared.
    MapWorld::SetUp();
    std::filesystem::create_directories("picture");
    ddtest::WritePng("picture/Bust.png", 48, 48, [](int, int) { return kPictureColour; });
    g_Database.m_vPicture.resize(2);
    g_Database.m_vPicture[1].m_strPath = "picture\\Bust.png";
    FontRecord records[kFontCount];
    MakeFontRecords("ＭＳ ゴシック", records);
    g_Fonts[2].Create(records[2]);
    WorkerThread::Message m;
    // Empties the queue before the scene is entered, so Sounds only sees messages the test itself
    // causes.
    while (g_EventThread.TakeMsg(&m)) {
    }
    scene_ = Enter();
    // A view at (0, 0) keeps the expected pixel positions independent of where Enter put the view.
    scene_->m_nViewX = scene_->m_nViewY = 0;
    g_Input[0].m_wButton = 0;
  }
  void TearDown() override {
    g_Fonts[2].Release();
    MapWorld::TearDown();
  }
  // Calls the handler once per frame with the buttons given; the number of
  // calls that waited, or -1 past the limit.
  template <typename Handler>
  int Waits(Handler handler, const cEventAct& act, uint16_t buttonsAfter = 0, int pressAt = -1) {
    // One step variable lives across the frames as the handler's own state. A new Waits call
    // starts a new act at step 0. With pressAt at -1 no frame matches, so no button is ever held.
    int step = 0;
    for (int frame = 0; frame < 1000; ++frame) {
      g_Input[0].m_wButton = frame == pressAt ? buttonsAfter : 0;
      if ((scene_->*handler)(act, step)) return frame;
    }
    return -1;
  }
  // Each message must be of kind 1, and its first field is collected. Draining the queue means
  // each call reports only what came after the previous one.
  static std::vector<int> Sounds() {
    std::vector<int> out;
    WorkerThread::Message m;
    while (g_EventThread.TakeMsg(&m)) {
      EXPECT_EQ(m.kind, 1);
      out.push_back(m.first);
    }
    return out;
  }
  // Masks off the top byte so values compare with the 0x00RRGGBB constants.
  static uint32_t At(int x, int y) { return ddtest::PixelAt(&lpDTCon->backBuffer, x, y) & 0xFFFFFF; }
  void SaveScreen(const std::string& name) {
    std::vector<uint32_t> pixels(640 * 480);
    for (int y = 0; y < 480; ++y)
      for (int x = 0; x < 640; ++x) pixels[static_cast<size_t>(y) * 640 + x] = At(x, y);
    ASSERT_TRUE(WriteRgbPng(folder_.File(name), 640, 480, pixels.data(), 640));
  }

  cMapScene* scene_ = nullptr;
};

TEST_F(MapSceneEventLayersTest, UntilKeyWaitsForDecideAndSoundsTwice) {
  const cEventAct act = MessageAct("HELLO", EVDISP_UNTIL_KEY);
  int step = 0;
  // Four frames with cancel held never finish an until-key message, and the same single entry
  // stays in the list.
  for (int frame = 0; frame < 4; ++frame) {
    g_Input[0].m_wButton = MAPBTN_CANCEL;
    ASSERT_EQ(scene_->ActMessage(act, step), 0);
    ASSERT_EQ(scene_->m_lMessage.size(), 1u);
  }
  EXPECT_EQ(At(0, 0), kBorder);  // the window drawn over the map at (0, 0)
  SaveScreen("message_until_key.png");
  // One sound 13 across all four waiting frames, not one per frame.
  EXPECT_EQ(Sounds(), std::vector<int>{13});
  g_Input[0].m_wButton = MAPBTN_DECIDE;
  EXPECT_EQ(scene_->ActMessage(act, step), 1);
  EXPECT_TRUE(scene_->m_lMessage.empty());
  // Decide adds a second 13, since Sounds emptied the queue before.
  EXPECT_EQ(Sounds(), std::vector<int>{13});
}

struct TimerCase {
  int frameRate, time, messageWaits, pictureWaits;
};

// Messages count tenths of a second at the frame rate, pictures always six
// frames a tenth.
TEST_F(MapSceneEventLayersTest, TimersCountFrames) {
  // For example, 10 tenths at 30 frames gives 30 message waits, while pictures take 60 at either
  // rate. A time of 0 finishes on the first call.
  const TimerCase cases[] = {{30, 10, 30, 60}, {60, 10, 60, 60}, {60, 0, 0, 0}};
  for (const TimerCase& c : cases) {
    g_SceneManager.SetFrameRate(c.frameRate);
    EXPECT_EQ(Waits(&cMapScene::ActMessage, MessageAct("T", EVDISP_TIMED, c.time)), c.messageWaits)
        << c.frameRate;
    EXPECT_EQ(Waits(&cMapScene::ActPicture, PictureAct(EVDISP_TIMED, c.time)), c.pictureWaits) << c.frameRate;
    EXPECT_TRUE(scene_->m_lMessage.empty());
    EXPECT_TRUE(scene_->m_lPicture.empty());
  }
  // Each of the three picture runs queues one 13; the messages queue none.
  EXPECT_TRUE(Sounds() == std::vector<int>(3, 13));  // each picture's set-up
}

// The interpreter's action table runs kinds 1 and 2 through these handlers,
// with the action step it keeps.
TEST_F(MapSceneEventLayersTest, TheInterpreterRunsMessageAndPictureActions) {
  g_SceneManager.SetFrameRate(60);
  // At 60 frames a time of 1 tenth is six waits for both kinds.
  for (const cEventAct& source : {MessageAct("T", EVDISP_TIMED, 1), PictureAct(EVDISP_TIMED, 1)}) {
    cEventAct act = source;
    scene_->m_lpAct = &act;
    scene_->m_nActStep = 0;
    int waits = 0;
    // RunCurrentAction returns nonzero once the action is done, and the loop stops at 1000 waits.
    while (!scene_->RunCurrentAction() && waits < 1000) {
      ++waits;
      EXPECT_EQ(scene_->m_lMessage.size() + scene_->m_lPicture.size(), 1u) << act.m_nKind;
    }
    EXPECT_EQ(waits, 6) << act.m_nKind;
    EXPECT_TRUE(scene_->m_lMessage.empty());
    EXPECT_TRUE(scene_->m_lPicture.empty());
  }
  // act was local to the loop, so the pointer is cleared rather than left pointing at a destroyed
  // object.
  scene_->m_lpAct = nullptr;
}

TEST_F(MapSceneEventLayersTest, UntilStageEndStaysAndIsReplacedOrErasedById) {
  // Until-stage-end returns on the first call (0 waits) and leaves its entry in place.
  EXPECT_EQ(Waits(&cMapScene::ActMessage, WithId(MessageAct("ABC", EVDISP_UNTIL_STAGE_END), 5)), 0);
  EXPECT_EQ(Waits(&cMapScene::ActMessage, WithId(MessageAct("XYZ", EVDISP_UNTIL_STAGE_END), 6)), 0);
  ASSERT_EQ(scene_->m_lMessage.size(), 2u);
  // Kept to check whether a same-size replacement reuses the surface.
  DTSurface* surface = scene_->MessageAt(0)->m_sdSurface.lpDT;

  // Same size: the entry and its surface are kept.
  Waits(&cMapScene::ActMessage, WithId(MessageAct("DEF", EVDISP_UNTIL_STAGE_END), 5));
  ASSERT_EQ(scene_->m_lMessage.size(), 2u);
  EXPECT_EQ(scene_->MessageAt(0)->m_strText, "DEF");
  EXPECT_EQ(scene_->MessageAt(0)->m_sdSurface.lpDT, surface);
  EXPECT_EQ(scene_->m_nLastMessage, 0);

  // Another size: a new entry at the same index.
  Waits(&cMapScene::ActMessage, WithId(MessageAct("LONGER", EVDISP_UNTIL_STAGE_END), 5));
  ASSERT_EQ(scene_->m_lMessage.size(), 2u);
  EXPECT_EQ(scene_->MessageAt(0)->m_strText, "LONGER");
  // Six characters at 16 pixels plus 2 gives 98.
  EXPECT_EQ(scene_->MessageAt(0)->m_nWidth, 6 * 16 + 2);
  EXPECT_EQ(scene_->MessageAt(1)->m_strText, "XYZ");

  // Erasing an unknown id changes nothing; a known one removes it.
  EXPECT_EQ(scene_->RunMessage(WithId(MessageAct("", 0), 9, 1)), 0);
  EXPECT_EQ(scene_->m_lMessage.size(), 2u);
  EXPECT_EQ(Waits(&cMapScene::ActMessage, WithId(MessageAct("", 0), 5, 1)), 0);
  ASSERT_EQ(scene_->m_lMessage.size(), 1u);
  EXPECT_EQ(scene_->MessageAt(0)->m_nId, 6);
  // Every message here was until-stage-end, so none queued a sound.
  EXPECT_TRUE(Sounds().empty());  // no message waited for a key
}

TEST_F(MapSceneEventLayersTest, AFacePictureComesAndGoesWithItsMessage) {
  cEventAct act = MessageAct("HI", EVDISP_UNTIL_KEY);
  act.m_vInt[3] = 200;  // offsets: the window at (200, 300)
  act.m_vInt[4] = 300;
  // Indices 16 and 17 request a face picture with the message.
  act.m_vInt[16] = 1;
  act.m_vInt[17] = 1;
  act.m_vInt[18] = 0;  // above
  int step = 0;
  ASSERT_EQ(scene_->ActMessage(act, step), 0);
  ASSERT_EQ(scene_->m_lPicture.size(), 1u);
  EXPECT_EQ(scene_->MessageAt(0)->m_lpFace, scene_->PictureAt(0));
  EXPECT_EQ(scene_->m_nLastPicture, 0);
  SaveScreen("message_with_face.png");
  // 34 x 18 window: centre 217, the picture's top left (193, 252).
  EXPECT_EQ(At(193, 252), kPictureColour);
  EXPECT_EQ(At(240, 299), kPictureColour);
  // 193 + 47 = 240 is the picture's last column; 192 is just left of it.
  EXPECT_NE(At(192, 252), kPictureColour);
  EXPECT_EQ(At(200, 300), kBorder);
  g_Input[0].m_wButton = MAPBTN_DECIDE;
  // Decide closes the message and removes its face picture with it.
  EXPECT_EQ(scene_->ActMessage(act, step), 1);
  EXPECT_TRUE(scene_->m_lMessage.empty());
  EXPECT_TRUE(scene_->m_lPicture.empty());
}

TEST_F(MapSceneEventLayersTest, ReplacingAMessageByIdDropsItsFacePicture) {
  cEventAct act = WithId(MessageAct("HI", EVDISP_UNTIL_STAGE_END), 2);
  act.m_vInt[16] = 1;
  act.m_vInt[17] = 1;
  Waits(&cMapScene::ActMessage, act);
  // A second picture without an owner, so two entries exist.
  Waits(&cMapScene::ActPicture, PictureAct(EVDISP_UNTIL_STAGE_END));
  ASSERT_EQ(scene_->m_lPicture.size(), 2u);
  act.m_vInt[16] = 0;
  // Resent under id 2 without the face flag, the message gives up its face. Only the unowned
  // picture is left.
  Waits(&cMapScene::ActMessage, act);
  ASSERT_EQ(scene_->m_lPicture.size(), 1u);
  EXPECT_EQ(scene_->PictureAt(0)->m_lpOwner, nullptr);
  EXPECT_EQ(scene_->MessageAt(0)->m_lpFace, nullptr);
}

TEST_F(MapSceneEventLayersTest, PicturesByIdKeepTheirIndex) {
  cEventAct first = PictureAct(EVDISP_UNTIL_STAGE_END);
  first.m_vInt[1] = 1;
  first.m_vInt[2] = 4;
  Waits(&cMapScene::ActPicture, first);
  Waits(&cMapScene::ActPicture, PictureAct(EVDISP_UNTIL_STAGE_END));
  cEventAct moved = first;
  moved.m_vInt[7] = 96;  // offset x
  // The same id updates entry 0 to offset 96 instead of adding a third picture.
  Waits(&cMapScene::ActPicture, moved);
  ASSERT_EQ(scene_->m_lPicture.size(), 2u);
  EXPECT_EQ(scene_->PictureAt(0)->m_Place.nOffsetX, 96);
  EXPECT_EQ(scene_->m_nLastPicture, 0);
  cEventAct erase = first;
  erase.m_vInt[3] = 1;
  // Index 3 erases the picture with that id; the picture without an id stays.
  EXPECT_EQ(scene_->RunPicture(erase), 0);
  ASSERT_EQ(scene_->m_lPicture.size(), 1u);
  EXPECT_EQ(scene_->PictureAt(0)->m_bHasId, 0);
}

// The map's layers: units, then pictures, then messages on top.
TEST_F(MapSceneEventLayersTest, TheMapDrawsPicturesUnderMessages) {
  cEventAct picture = PictureAct(EVDISP_UNTIL_STAGE_END);
  picture.m_vInt[7] = 64;
  picture.m_vInt[8] = 64;
  Waits(&cMapScene::ActPicture, picture);
  cEventAct message = MessageAct("MAP", EVDISP_UNTIL_STAGE_END);
  message.m_vInt[1] = 3;
  message.m_vInt[2] = 3;
  Waits(&cMapScene::ActMessage, message);
  // The picture spans 64 to 111 on each axis. The message window sits at cell (3, 3), which is
  // pixel 96.
  scene_->DrawMapDefault();
  SaveScreen("map_picture_message.png");
  EXPECT_EQ(At(64, 64), kPictureColour);
  EXPECT_EQ(At(95, 95), kPictureColour);
  // At (96, 96) both layers overlap and the window's border is what shows.
  EXPECT_EQ(At(96, 96), kBorder);  // the window over the picture
  EXPECT_EQ(At(97, 97), 0x000080u);
  // 64 + 48 = 112 is the first column past the picture.
  EXPECT_NE(At(112, 64), kPictureColour);  // beyond 48 pixels the map again
  EXPECT_NE(At(64, 60), kPictureColour);
}

}  // namespace
