// The world-map scene: the party marker walks the world map cell by cell
// between the author's points. A stage point opens a small menu whose first
// choice loads the point's stage and starts the map play; cancel goes back
// to the preparation scene.
#pragma once

#include "framework/base/cursor_stack.h"
#include "game/engine/scene.h"
#include "game/engine/scene_background.h"

class cWorldEvent;
class cWorldEventPage;

// Phases of the world-map scene.
enum WorldMapPhase {
  WORLD_FADEIN = 0,
  WORLD_MOVE = 1,
  WORLD_POINT_MENU = 2,
  WORLD_FADEOUT = 3,
};

// Kinds of a world event page.
enum WorldPageKind {
  WORLD_PAGE_STAGE = 0,
  WORLD_PAGE_ROAD = 1,
  WORLD_PAGE_WALL = 2,
};

// Fixed points of the scene: the marker sits on the view's centre cell.
constexpr int kWorldMarkerX = 288;
constexpr int kWorldMarkerY = 224;
constexpr int kWorldViewColumns = 20;
constexpr int kWorldViewRows = 15;
constexpr int kWorldMenuY = 272;

class cWorldMapScene : public cScene {
 public:
  cWorldMapScene();
  // Releases the scene's pictures and the work surface.
  ~cWorldMapScene() override;
  // Music, pictures, background, the roster's stage reset, the marker on
  // the party's position, the composed world.
  void Init() override;
  // Draws and fades in; a stage left by going back puts the marker back.
  void FadeIn() override;
  // Draws and fades out, then switches to the next scene.
  void FadeOut() override;

  // Phase 1: walking the marker.
  static void PhaseMove(cScene* scene);
  // Phase 2: the point menu (sub-steps 0 load, 1 choices, 2 no leader).
  static void PhasePointMenu(cScene* scene);

  // The first page of the event that applies now; null for none.
  static const cWorldEventPage* GetActivePage(const cWorldEvent* event);
  // 1 when the page's stage number is cleared (0 for no page).
  static int IsPointCleared(const cWorldEventPage* page);
  // 1 when the point may be walked over: passable without clearing, or
  // cleared (0 for no page).
  static int IsPointOpen(const cWorldEventPage* page);

  // Puts the marker on a cell: the view follows, the event there and its
  // page are found, and the world is recomposed when the view moved.
  void PlaceMarker(int x, int y);
  // Composes background, chips and points of the view into the work
  // surface (image 65).
  void ComposeWorld();
  // The work surface (recomposed when its content was lost), then the
  // marker; counts the walking frame.
  void DrawFrame();

  int m_nViewX = 0;  // cell in the view's top-left corner: marker - (9, 7)
  int m_nViewY = 0;
  cWorldEvent* m_pEvent = nullptr;           // the event on the marker's cell
  const cWorldEventPage* m_pPage = nullptr;  // its active page
  int m_nFacing = 0;                         // 0 down, 1 up, 2 left, 3 right
  CursorEntry m_SavedCursor;                 // the cursor before the last move
  SceneBackground m_Background;
  int m_nWalkCount = 0;  // frames drawn, for the marker's walking frame
  int m_bStageLoaded = 0;

 private:
  // The marker, the view and the event there; 1 when the view moved.
  int SetMarkerCell(int x, int y);
  void FindEventAtMarker();
  void MoveMarker();
  void OpenPointMenu();
  void ChooseInPointMenu();
  void StartStage();
  void ClosePointMenu();
  void DrawPointMenu();
};

// The index of cell (x, y) in the world map's cell vector: x clamped into
// the map; y < 0 gives x alone, else y is clamped to the last row.
int WorldCellIndex(int x, int y);
