// Speed of the software renderer against a plain copy of one frame.
//
// Prints the time of a full-screen 640 x 480 alpha-blended textured quad, of
// a typical map frame (20 x 15 chips of 32 x 32, thirty 48 x 48 characters,
// three window boxes with their frames and a line of text each, drawn
// character by character through a sprite as the game's fonts do) and of a
// memcpy of 640 x 480 x 4 bytes, then the ratio quad / copy. The engine's map
// frame draws the same kind of frame through the game's drawing engine
// (background, 300 chips in one sorted batch, 30 characters, three window
// boxes with 57 characters of text through a game font and a number each)
// and is reported against the copy too. With pixman, the same map frame
// drawn by pixman (chips copied, characters and boxes composited over, fills,
// 16 x 16 glyph masks) and the ratio map frame / pixman. With repetitions,
// every ratio is printed by min, median and mean.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "game/engine/dd_batch.h"
#include "game/engine/dd_blit.h"
#include "game/engine/dd_device.h"
#include "game/engine/dd_font.h"
#include "game/engine/font_record.h"
#include "game/engine/image_table.h"
#include "game/engine/dd_surface.h"
#ifdef CV_HAVE_PIXMAN
#include <pixman.h>
#endif

#include "platform/d3d/d3d9.h"
#include "platform/d3d/d3dx9.h"

namespace {

constexpr int kW = 640, kH = 480;
// The vertex format matches Vertex field for field: a screen-space position with rhw, one packed
// diffuse colour and one pair of texture coordinates. The vertex buffer is created with it, and
// the stream stride is sizeof(Vertex), so the two must change together.
constexpr DWORD kFvf = D3DFVF_XYZRHW | D3DFVF_DIFFUSE | D3DFVF_TEX1;

struct Vertex {
  float x, y, z, rhw;
  DWORD color;
  float u, v;
};

// A device, its render target texture (the engine's virtual back buffer)
// and one vertex buffer per draw source, as the engine keeps them.
class Scene {
 public:
  // The steps run in order: the device, then the A8R8G8B8 render-target texture, then its level-0
  // surface set as render target, so every draw lands in the texture and not in the back buffer.
  // One four-vertex buffer is bound once and reused by each Blt and Fill. Source-alpha blending is
  // enabled here once for all later draws.
  Scene() {
    d3d_ = Direct3DCreate9(D3D_SDK_VERSION);
    D3DPRESENT_PARAMETERS p{};
    p.BackBufferWidth = kW;
    p.BackBufferHeight = kH;
    p.BackBufferFormat = D3DFMT_X8R8G8B8;
    p.SwapEffect = D3DSWAPEFFECT_DISCARD;
    p.Flags = D3DPRESENTFLAG_LOCKABLE_BACKBUFFER;
    d3d_->CreateDevice(0, D3DDEVTYPE_HAL, nullptr, D3DCREATE_HARDWARE_VERTEXPROCESSING, &p, &device_);
    device_->CreateTexture(kW, kH, 1, D3DUSAGE_RENDERTARGET, D3DFMT_A8R8G8B8, D3DPOOL_DEFAULT, &target_,
                           nullptr);
    target_->GetSurfaceLevel(0, &targetSurface_);
    device_->SetRenderTarget(0, targetSurface_);
    // Four vertices hold one quad as a two-triangle strip, and each draw overwrites all of them.
    device_->CreateVertexBuffer(4 * sizeof(Vertex), D3DUSAGE_WRITEONLY, kFvf, D3DPOOL_MANAGED, &vb_, nullptr);
    device_->SetRenderState(D3DRS_CULLMODE, D3DCULL_NONE);
    device_->SetRenderState(D3DRS_ALPHABLENDENABLE, TRUE);
    device_->SetRenderState(D3DRS_SRCBLEND, D3DBLEND_SRCALPHA);
    device_->SetRenderState(D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA);
    device_->SetFVF(kFvf);
    device_->SetStreamSource(0, vb_, 0, sizeof(Vertex));
  }
  // The stream source and texture are unbound first, then the children are released before the
  // device and the device before the Direct3D object.
  ~Scene() {
    device_->SetStreamSource(0, nullptr, 0, 0);
    device_->SetTexture(0, nullptr);
    for (IDirect3DTexture9* t : textures_) t->Release();
    vb_->Release();
    targetSurface_->Release();
    target_->Release();
    device_->Release();
    d3d_->Release();
  }

  // A managed texture whose texels have the given alpha and varied colours.
  IDirect3DTexture9* Texture(int w, int h, uint32_t alpha) {
    // Each texel is alpha<<24 | (x*7&0xFF)<<16 | (y*3&0xFF)<<8 | 0x40. For example x=10, y=5,
    // alpha 0x80 gives 0x80460F40. Rows are stepped by lr.Pitch bytes, which can exceed w*4.
    IDirect3DTexture9* t = nullptr;
    device_->CreateTexture(w, h, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &t, nullptr);
    D3DLOCKED_RECT lr;
    t->LockRect(0, &lr, nullptr, 0);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x)
        reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(lr.pBits) + y * lr.Pitch)[x] =
            alpha << 24 | static_cast<uint32_t>(x * 7 & 0xFF) << 16 |
            static_cast<uint32_t>(y * 3 & 0xFF) << 8 | 0x40;
    t->UnlockRect(0);
    // The Scene keeps the texture and releases it in its destructor, so callers must not release
    // it.
    textures_.push_back(t);
    return t;
  }

  // One engine-style draw: quad into the buffer, stage states, DrawPrimitive.
  void Blt(IDirect3DTexture9* t, int tw, int th, int dx, int dy, int w, int h, int sx, int sy) {
    // The half-pixel shift lines texel centres up with pixel centres. For example dx=32, w=32
    // gives x0=31.5, x1=63.5. The UVs are fractions of the sheet: sx=224, w=32 on a 256 sheet
    // gives u0=0.875, u1=1.
    float x0 = dx - 0.5f, y0 = dy - 0.5f, x1 = x0 + w, y1 = y0 + h;
    float u0 = static_cast<float>(sx) / tw, v0 = static_cast<float>(sy) / th;
    float u1 = static_cast<float>(sx + w) / tw, v1 = static_cast<float>(sy + h) / th;
    // The vertices run top-left, bottom-left, top-right, bottom-right, the strip order for one
    // rectangle. The white diffuse leaves the texture colour unchanged under MODULATE.
    Vertex q[4] = {{x0, y0, 0, 1, 0xFFFFFFFF, u0, v0},
                   {x0, y1, 0, 1, 0xFFFFFFFF, u0, v1},
                   {x1, y0, 0, 1, 0xFFFFFFFF, u1, v0},
                   {x1, y1, 0, 1, 0xFFFFFFFF, u1, v1}};
    void* data;
    // Lock(0, 0) locks the whole buffer. Since there is one buffer, each draw's quad must be
    // written before its DrawPrimitive.
    vb_->Lock(0, 0, &data, 0);
    std::memcpy(data, q, sizeof(q));
    vb_->Unlock();
    SetStage(D3DTOP_MODULATE, D3DTA_TEXTURE, D3DTOP_SELECTARG1, D3DTA_TEXTURE);
    device_->SetTexture(0, t);
    device_->DrawPrimitive(D3DPT_TRIANGLESTRIP, 0, 2);
  }

  // A fill through the texture factor, as the engine fills rectangles.
  void Fill(int x, int y, int w, int h, uint32_t colour) {
    // The vertex colour is written too, but the stage set below reads only the texture factor for
    // both colour and alpha, so a texture still bound from an earlier Blt is not sampled.
    float x0 = x - 0.5f, y0 = y - 0.5f, x1 = x0 + w, y1 = y0 + h;
    Vertex q[4] = {{x0, y0, 0, 1, colour, 0, 0},
                   {x0, y1, 0, 1, colour, 0, 0},
                   {x1, y0, 0, 1, colour, 0, 0},
                   {x1, y1, 0, 1, colour, 0, 0}};
    void* data;
    vb_->Lock(0, 0, &data, 0);
    std::memcpy(data, q, sizeof(q));
    vb_->Unlock();
    device_->SetRenderState(D3DRS_TEXTUREFACTOR, colour);
    SetStage(D3DTOP_SELECTARG2, D3DTA_TFACTOR, D3DTOP_SELECTARG2, D3DTA_TFACTOR);
    device_->DrawPrimitive(D3DPT_TRIANGLESTRIP, 0, 2);
  }

  // One line of text, one DrawTextA per character inside one sprite pass.
  void Text(ID3DXFont* font, ID3DXSprite* sprite, int x, int y, const char* text) {
    // Each character is its own DrawTextA call, advanced 16 pixels, all inside one sprite
    // Begin/End. The RECT has zero right and bottom, which DT_NOCLIP makes harmless.
    sprite->Begin(D3DXSPRITE_ALPHABLEND | D3DXSPRITE_SORT_TEXTURE);
    for (int i = 0; text[i]; ++i) {
      RECT r{x + i * 16, y, 0, 0};
      font->DrawTextA(sprite, text + i, 1, &r, DT_NOCLIP, 0xFFFAFAFA);
    }
    sprite->End();
  }

  // The Scene keeps ownership of the device; callers use it for scenes and D3DX objects.
  IDirect3DDevice9* device() { return device_; }

 private:
  // Each op gets the argument it reads. SELECTARG2 gets its argument in ARG2. Any other op gets it
  // in ARG1, with diffuse in ARG2. Traced: Blt gives ARG1=TEXTURE, ARG2=DIFFUSE; Fill writes
  // TFACTOR into COLORARG2 twice. For alpha, only the argument slot that alphaOp reads is written.
  void SetStage(DWORD colorOp, DWORD colorArg, DWORD alphaOp, DWORD alphaArg) {
    device_->SetTextureStageState(0, D3DTSS_COLOROP, colorOp);
    device_->SetTextureStageState(0, colorOp == D3DTOP_SELECTARG2 ? D3DTSS_COLORARG2 : D3DTSS_COLORARG1,
                                  colorArg);
    device_->SetTextureStageState(0, D3DTSS_COLORARG2,
                                  colorOp == D3DTOP_SELECTARG2 ? colorArg : D3DTA_DIFFUSE);
    device_->SetTextureStageState(0, D3DTSS_ALPHAOP, alphaOp);
    device_->SetTextureStageState(0, alphaOp == D3DTOP_SELECTARG2 ? D3DTSS_ALPHAARG2 : D3DTSS_ALPHAARG1,
                                  alphaArg);
  }

  IDirect3D9* d3d_ = nullptr;
  IDirect3DDevice9* device_ = nullptr;
  IDirect3DTexture9* target_ = nullptr;
  IDirect3DSurface9* targetSurface_ = nullptr;
  IDirect3DVertexBuffer9* vb_ = nullptr;
  std::vector<IDirect3DTexture9*> textures_;
};

// A half-transparent (0x80) picture covers the whole target each iteration, so all 307,200 pixels
// are blended. The scene is ended but never presented.
void FullScreenAlphaQuad(benchmark::State& state) {
  Scene scene;
  IDirect3DTexture9* picture = scene.Texture(kW, kH, 0x80);
  for (auto _ : state) {
    scene.device()->BeginScene();
    scene.Blt(picture, kW, kH, 0, 0, kW, kH, 0, 0);
    scene.device()->EndScene();
  }
}

// The frame holds 300 chip draws (20 x 15), 30 characters and three boxes. Chip sources wrap every
// eight cells, e.g. x=9 gives 288%256=32. Character positions scatter: i=12 gives (36, 14), from
// cell 12 of the 20 on the 960-wide sheet.
void MapFrame(benchmark::State& state) {
  Scene scene;
  IDirect3DTexture9* chips = scene.Texture(256, 256, 0xFF);
  IDirect3DTexture9* characters = scene.Texture(960, 48, 0xC0);
  IDirect3DTexture9* window = scene.Texture(640, 480, 0xE0);
  // The font and sprite are made once, outside the timed loop, and released after it.
  D3DXFONT_DESCA desc{16, 0, FW_NORMAL, 1, FALSE, SHIFTJIS_CHARSET, 0, 0, 0, "MS Gothic"};
  ID3DXFont* font = nullptr;
  ID3DXSprite* sprite = nullptr;
  D3DXCreateFontIndirectA(scene.device(), &desc, &font);
  D3DXCreateSprite(scene.device(), &sprite);
  for (auto _ : state) {
    scene.device()->BeginScene();
    for (int y = 0; y < 15; ++y)
      for (int x = 0; x < 20; ++x)
        scene.Blt(chips, 256, 256, x * 32, y * 32, 32, 32, (x * 32) % 256, (y * 32) % 256);
    for (int i = 0; i < 30; ++i)
      scene.Blt(characters, 960, 48, (i * 53) % 600, (i * 37) % 430, 48, 48, (i % 20) * 48, 0);
    const int boxes[3][4] = {{16, 16, 200, 120}, {248, 232, 220, 96}, {16, 400, 608, 64}};
    for (const auto& b : boxes) {
      scene.Blt(window, kW, kH, b[0], b[1], b[2], b[3], 0, 0);
      // The frame rows and columns lie one pixel outside the box and are w+2 and h+2 long, so the
      // corners are covered. For the first box the top row starts at (15,15) and is 202 wide, and
      // the right column is at x=216.
      scene.Fill(b[0] - 1, b[1] - 1, b[2] + 2, 1, 0xFFFAFAFA);
      scene.Fill(b[0] - 1, b[1] + b[3], b[2] + 2, 1, 0xFFFAFAFA);
      scene.Fill(b[0] - 1, b[1] - 1, 1, b[3] + 2, 0xFFFAFAFA);
      scene.Fill(b[0] + b[2], b[1] - 1, 1, b[3] + 2, 0xFFFAFAFA);
      scene.Text(font, sprite, b[0] + 8, b[1] + 8, "Attack 12 Defence 7");
    }
    scene.device()->EndScene();
  }
  sprite->Release();
  font->Release();
}

// A surface of the engine filled with varied colours of the given alpha.
void PaintSurface(SurfaceDesc* sd, int w, int h, uint32_t alpha) {
  // If the 32-bit read-back fails, the surface stays unpainted. The row index multiplies y by
  // nPitch as a count of 32-bit pixels. The colours use the same formula as Scene::Texture.
  PixelAccess a;
  if (!SurfaceDesc::ReadBack(sd, 32, &a)) return;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      static_cast<uint32_t*>(a.lpBits)[static_cast<size_t>(y) * a.nPitch + x] =
          alpha << 24 | static_cast<uint32_t>(x * 7 & 0xFF) << 16 | static_cast<uint32_t>(y * 3 & 0xFF) << 8 | 0x40;
  SurfaceDesc::WriteBack(&a);
}

// The three window boxes of the engine frame: box, text (19 characters
// each) and a number from the digit sheet.
struct EngineBox {
  int x, y, w, h;
  const char* text;
  int value;
};
// Each text has 19 characters; the numbers are drawn as three digits.
constexpr EngineBox kEngineBoxes[3] = {{16, 16, 200, 120, "Attack 12 Defence 7", 125},
                                       {248, 232, 220, 96, "Move 5 Range 1 to 2", 48},
                                       {16, 400, 608, 64, "Knight Lv 9 Exp 640", 999}};

void EngineMapFrame(benchmark::State& state) {
  DDInit(1, nullptr, kW, kH, 32, 0, 1, 1, 60, 0, g_Surfaces, g_ImageTable.data(), kImageSlotCount);
  SurfaceDesc background, chips, characters;
  DDCreateSurface(&background, kW, kH, 0, 0, DTMEMORYTYPE_VIDEO_RT, 0, 0);
  DDCreateSurface(&chips, 256, 256, 1, 0, DTMEMORYTYPE_VIDEO_RT, 0, 0);
  DDCreateSurface(&characters, 960, 48, 1, 0, DTMEMORYTYPE_VIDEO_RT, 0, 0);
  // The window, symbol and number images are created in their g_Surfaces slots rather than as
  // locals; icons is painted but not drawn directly below.
  SurfaceDesc* window = &g_Surfaces[IMG_WINDOW];
  SurfaceDesc* icons = &g_Surfaces[IMG_SYMBOL];
  SurfaceDesc* digits = &g_Surfaces[IMG_NUMBER];
  DDCreateSurface(window, kW, kH, 0, 0, DTMEMORYTYPE_VIDEO_RT, 0, 0);
  DDCreateSurface(icons, 512, 64, 1, 0, DTMEMORYTYPE_VIDEO_RT, 0, 0);
  DDCreateSurface(digits, 160, 16, 1, 0, DTMEMORYTYPE_VIDEO_RT, 0, 0);
  PaintSurface(&background, kW, kH, 0xFF);
  PaintSurface(&chips, 256, 256, 0xFF);
  PaintSurface(&characters, 960, 48, 0xC0);
  PaintSurface(window, kW, kH, 0xE0);
  PaintSurface(icons, 512, 64, 0xFF);
  PaintSurface(digits, 160, 16, 0xFF);
  FontRecord records[kFontCount];
  MakeFontRecords("MS Gothic", records);
  DDFont font;
  font.Create(records[2]);
  // All engine draws target the back buffer of lpDTCon.
  SurfaceDesc* screen = &lpDTCon->backBuffer;
  for (auto _ : state) {
    DDBlt(screen, 0, 0, kW, kH, &background, 0, 0, 0);
    // The 300 chips go between begin and flush as one sorted batch. They are flushed before the
    // characters, so the characters land on top.
    DDBeginSortedBatch(1);
    for (int y = 0; y < 15; ++y)
      for (int x = 0; x < 20; ++x) DDBlt(screen, x * 32, y * 32, 32, 32, &chips, (x * 32) % 256, (y * 32) % 256, 1);
    DDFlushSortedBatch();
    for (int i = 0; i < 30; ++i) DDBlt(screen, (i * 53) % 600, (i * 37) % 430, 48, 48, &characters, (i % 20) * 48, 0, 1);
    for (const EngineBox& b : kEngineBoxes) {
      font.DrawWindowText(screen, b.x, b.y, b.w, b.h, b.text, 8);
      DDDrawNumber(screen, b.x + 8, b.y + 24, 16, 16, digits, 0, 0, 1, b.value, 3, 0);
    }
    // This ends any scene the engine's draws left open and clears the flag in step, so each
    // iteration ends its frame like MapFrame's EndScene.
    if (lpDTCon->bSceneOpen) {
      lpDevice->EndScene();
      lpDTCon->bSceneOpen = 0;
    }
  }
  // The font is released before DDRelease tears the engine down.
  font.Release();
  DDRelease();
}

void FrameMemcpy(benchmark::State& state) {
  // Each copy moves 640*480*4 = 1,228,800 bytes.
  std::vector<uint32_t> from(kW * kH, 0x80402010u), to(kW * kH);
  for (auto _ : state) {
    std::memcpy(to.data(), from.data(), from.size() * 4);
    // These two calls keep the copy from being dropped as a store nothing reads.
    benchmark::DoNotOptimize(to.data());
    benchmark::ClobberMemory();
  }
}

#ifdef CV_HAVE_PIXMAN
// The pixman image uses the vector's memory without copying, so the vector must outlive the image
// and must not be resized after this call.
pixman_image_t* PixmanPicture(std::vector<uint32_t>& pixels, int w, int h, uint32_t alpha) {
  pixels.resize(static_cast<size_t>(w) * h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      pixels[y * w + x] = alpha << 24 | static_cast<uint32_t>(x * 7 & 0xFF) << 16 |
                          static_cast<uint32_t>(y * 3 & 0xFF) << 8 | 0x40;
  return pixman_image_create_bits(PIXMAN_a8r8g8b8, w, h, pixels.data(), w * 4);
}

void PixmanMapFrame(benchmark::State& state) {
  // The screen starts as zeroed pixels, transparent black.
  std::vector<uint32_t> screenPixels(kW * kH), chipPixels, charaPixels, windowPixels;
  pixman_image_t* screen = pixman_image_create_bits(PIXMAN_a8r8g8b8, kW, kH, screenPixels.data(), kW * 4);
  pixman_image_t* chips = PixmanPicture(chipPixels, 256, 256, 0xFF);
  pixman_image_t* characters = PixmanPicture(charaPixels, 960, 48, 0xC0);
  pixman_image_t* window = PixmanPicture(windowPixels, kW, kH, 0xE0);
  std::vector<uint8_t> glyphPixels(16 * 16);
  // Byte i is set when i*37%5 is 0, which holds exactly when i%5 is 0: i=5 gives 185 (set), i=1
  // gives 37%5=2 (clear). About one byte in five is ink.
  for (size_t i = 0; i < glyphPixels.size(); ++i) glyphPixels[i] = (i * 37 % 5) ? 0 : 0xFF;
  pixman_image_t* glyph =
      pixman_image_create_bits(PIXMAN_a8, 16, 16, reinterpret_cast<uint32_t*>(glyphPixels.data()), 16);
  // Pixman channels are 16 bits, so 0xFAFA is 0xFA widened, the same near-white as 0xFFFAFAFA in
  // the Direct3D frame.
  pixman_color_t white{0xFAFA, 0xFAFA, 0xFAFA, 0xFFFF};
  pixman_image_t* ink = pixman_image_create_solid_fill(&white);
  for (auto _ : state) {
    // Chips are copied with SRC, as they are opaque; characters and windows are composited OVER,
    // as they carry alpha.
    for (int y = 0; y < 15; ++y)
      for (int x = 0; x < 20; ++x)
        pixman_image_composite32(PIXMAN_OP_SRC, chips, nullptr, screen, (x * 32) % 256, (y * 32) % 256, 0, 0,
                                 x * 32, y * 32, 32, 32);
    for (int i = 0; i < 30; ++i)
      pixman_image_composite32(PIXMAN_OP_OVER, characters, nullptr, screen, (i % 20) * 48, 0, 0, 0,
                               (i * 53) % 600, (i * 37) % 430, 48, 48);
    const int boxes[3][4] = {{16, 16, 200, 120}, {248, 232, 220, 96}, {16, 400, 608, 64}};
    for (const auto& b : boxes) {
      pixman_image_composite32(PIXMAN_OP_OVER, window, nullptr, screen, 0, 0, 0, 0, b[0], b[1], b[2], b[3]);
      // Boxes are x1, y1, x2, y2 with exclusive ends, giving the same four rows as MapFrame's
      // fills; the first box's top edge is {15, 15, 217, 16}.
      pixman_box32_t edges[4] = {{b[0] - 1, b[1] - 1, b[0] + b[2] + 1, b[1]},
                                 {b[0] - 1, b[1] + b[3], b[0] + b[2] + 1, b[1] + b[3] + 1},
                                 {b[0] - 1, b[1] - 1, b[0], b[1] + b[3] + 1},
                                 {b[0] + b[2], b[1] - 1, b[0] + b[2] + 1, b[1] + b[3] + 1}};
      pixman_image_fill_boxes(PIXMAN_OP_SRC, screen, &white, 4, edges);
      // The 19 glyphs are 16 apart, matching Text's advance, all through the same mask.
      for (int i = 0; i < 19; ++i)
        pixman_image_composite32(PIXMAN_OP_OVER, ink, glyph, screen, 0, 0, 0, 0, b[0] + 8 + i * 16, b[1] + 8, 16,
                                 16);
    }
    benchmark::DoNotOptimize(screenPixels.data());
  }
  // All six images are unreferenced here; their pixel vectors are freed afterwards when the
  // function's scope ends.
  for (pixman_image_t* image : {screen, chips, characters, window, glyph, ink}) pixman_image_unref(image);
}
#endif

// Console output plus each benchmark's time per aggregate ("" for a single
// run, "mean", "median", "min" with repetitions), for the ratios.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  // The console output comes first, then each run's adjusted real time, keyed by aggregate name,
  // then by function name. A later run with the same aggregate and function replaces the earlier
  // time.
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) times[run.aggregate_name][run.run_name.function_name] = run.GetAdjustedRealTime();
  }
  // Prints a / b for each aggregate both have.
  void PrintRatio(const char* label, const char* a, const char* b) {
    // stddev and cv are skipped as they are not times. operator[] inserts 0 for a benchmark that
    // never ran, so its ratio is skipped too.
    for (auto& [aggregate, t] : times)
      if (aggregate != "stddev" && aggregate != "cv" && t[a] > 0 && t[b] > 0)
        std::printf("ratio %s (%s): %.2f\n", label, aggregate.empty() ? "run" : aggregate.c_str(), t[a] / t[b]);
  }
  std::map<std::string, std::map<std::string, double>> times;
};

// The vector must be non-empty, since min_element's result is dereferenced.
double Min(const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); }

}  // namespace

// The first registrations report in microseconds with the default statistics only.
BENCHMARK(FullScreenAlphaQuad)->Unit(benchmark::kMicrosecond);
BENCHMARK(MapFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(EngineMapFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(FrameMemcpy)->Unit(benchmark::kMicrosecond);
#ifdef CV_HAVE_PIXMAN
BENCHMARK(PixmanMapFrame)->Unit(benchmark::kMicrosecond);
#endif
// Each benchmark runs again with a "min" statistic added, which shows up only with repetitions;
// these runs overwrite the earlier ones' stored times.
BENCHMARK(FullScreenAlphaQuad)->Unit(benchmark::kMicrosecond)->ComputeStatistics("min", Min);
BENCHMARK(MapFrame)->Unit(benchmark::kMicrosecond)->ComputeStatistics("min", Min);
BENCHMARK(EngineMapFrame)->Unit(benchmark::kMicrosecond)->ComputeStatistics("min", Min);
BENCHMARK(FrameMemcpy)->Unit(benchmark::kMicrosecond)->ComputeStatistics("min", Min);
#ifdef CV_HAVE_PIXMAN
BENCHMARK(PixmanMapFrame)->Unit(benchmark::kMicrosecond)->ComputeStatistics("min", Min);
#endif

// The ratios are printed only after all benchmarks have run. Without pixman, the map frame /
// pixman ratio prints nothing, as its time stays 0.
int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  reporter.PrintRatio("full-screen quad / memcpy", "FullScreenAlphaQuad", "FrameMemcpy");
  reporter.PrintRatio("engine map frame / memcpy", "EngineMapFrame", "FrameMemcpy");
  reporter.PrintRatio("map frame / pixman", "MapFrame", "PixmanMapFrame");
  benchmark::Shutdown();
  return 0;
}
