// The world map's dialogs' tests: the bundled game loaded, its data folders
// made, the world map's edit state reset; the image sheets, the world map
// and its edit state go back afterwards.
#pragma once

#include "datamodel/world_map.h"
#include "datamodel/world_map_edit_state.h"
#include "editor/app/project_load.h"
#include "tests/editor/app/editor_fixture.h"

class WorldMapDialogTest : public EditorTest {
 protected:
  void SetUp() override {
    EditorTest::SetUp();
    CopyGame(true);
    CreateDataFolders();
    ASSERT_EQ(LoadProject(0), 1);
  }
  void TearDown() override {
    for (DibImage& sheet : g_aImageSheet) sheet.Release();
    g_WorldMap = cWorldMap();
    ResetWorldMapEditState();
    EditorTest::TearDown();
  }
};

// The world-map event editor's tests: the event it is given, 村 with its
// first page on stage 5 はじまり.
class WorldEventSetTest : public WorldMapDialogTest {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(WorldMapDialogTest::SetUp());
    ResetWorldMapEditState();
    target_.m_strName = "村";
    target_.m_vPage[0].m_nStageNo = 5;
    target_.m_vPage[0].m_strStageName = "はじまり";
  }

  cWorldEvent target_;
};
