/*
 * Implements a software IDirect3DDevice9 that draws into in-memory pixel buffers and hands
 * finished frames to the PresentationSink. Create resolves the presentation parameters on a copy,
 * constructs the device and calls ApplyPresentParameters, which makes the back buffer, binds it as
 * render target and loads the default states; Reset repeats that last step once no caller-held
 * references remain. Every binding (render target, stage textures, stream, indices) takes an
 * internal reference through Bind and releases the previous one through Unbind. Draw calls accept
 * only two-triangle strips, which DrawQuadFromStream turns into one quad for QuadRasterizer using
 * stage 0 and blend states. Device loss is driven only by DeviceTestSwitches and clears only
 * through a successful Reset.
 */
#include "platform/d3d/device.h"

#include <cstring>
#include <vector>

#include "platform/d3d/device_test_switches.h"
#include "platform/d3d/direct3d9.h"
#include "platform/d3d/index_buffer.h"
#include "platform/d3d/presentation_sink.h"
#include "platform/d3d/surface.h"
#include "platform/d3d/texture.h"
#include "platform/d3d/vertex_buffer.h"

namespace {

// The only vertex layout DrawQuadFromStream accepts: pre-transformed screen positions, one diffuse
// colour and one texture coordinate set, matching QuadVertex.
constexpr DWORD kQuadFvf = D3DFVF_XYZRHW | D3DFVF_DIFFUSE | D3DFVF_TEX1;
// A fixed 256 MiB figure for GetAvailableTextureMem; nothing here tracks allocations against it.
constexpr UINT kAvailableTextureMem = 256u << 20;

// The back buffer formats accepted by ResolvePresentParameters, two 32-bit and two 16-bit.
bool IsBackBufferFormat(D3DFORMAT f) {
  return f == D3DFMT_X8R8G8B8 || f == D3DFMT_A8R8G8B8 || f == D3DFMT_R5G6B5 || f == D3DFMT_A1R5G5B5;
}

// n & (n - 1) clears the lowest set bit, so only single-bit values give 0: 64 passes, 96 leaves 64
// and fails; 0 is excluded explicitly.
bool IsPow2(UINT n) { return n != 0 && (n & (n - 1)) == 0; }

// The rectangle [x0, x1) x [y0, y1) of the clear rect cut to the target.
bool ClipRect(const D3DRECT& r, int w, int h, int& x0, int& y0, int& x1, int& y1) {
  // D3DRECT's x2 and y2 are exclusive. Example: {-10, 5, 50, 20} on a 32 x 16 target gives [0, 32)
  // x [5, 16); a rectangle wholly outside the target comes out empty and returns false.
  x0 = std::max<LONG>(r.x1, 0);
  y0 = std::max<LONG>(r.y1, 0);
  x1 = std::min<LONG>(r.x2, w);
  y1 = std::min<LONG>(r.y2, h);
  return x0 < x1 && y0 < y1;
}

// Fills in what the caller left open; false when the parameters cannot work.
bool ResolvePresentParameters(D3DPRESENT_PARAMETERS& p, HWND focusWindow) {
  // Multisampling and an automatic depth-stencil buffer are never provided, so asking for either
  // rejects the parameters.
  if (p.MultiSampleType != D3DMULTISAMPLE_NONE || p.EnableAutoDepthStencil) return false;
  // A windowed device with D3DFMT_UNKNOWN takes the current display mode's format; fullscreen must
  // name one.
  if (p.Windowed && p.BackBufferFormat == D3DFMT_UNKNOWN)
    p.BackBufferFormat = PresentationSink::Current().DisplayMode().Format;
  if (!IsBackBufferFormat(p.BackBufferFormat)) return false;
  // A count of 0 means one; higher counts are accepted, but only one back buffer is ever made.
  if (p.BackBufferCount == 0) p.BackBufferCount = 1;
  // Missing sizes come from the window's client area only when windowed, clamped to at least 1 so
  // a zero-sized client area still gives a 1-pixel buffer.
  if (p.BackBufferWidth == 0 || p.BackBufferHeight == 0) {
    if (!p.Windowed) return false;
    SIZE client = PresentationSink::Current().ClientSize(p.hDeviceWindow ? p.hDeviceWindow : focusWindow);
    if (p.BackBufferWidth == 0) p.BackBufferWidth = static_cast<UINT>(std::max<LONG>(client.cx, 1));
    if (p.BackBufferHeight == 0) p.BackBufferHeight = static_cast<UINT>(std::max<LONG>(client.cy, 1));
  }
  // Sizes above 16384 in either direction are rejected.
  return p.BackBufferWidth <= 16384 && p.BackBufferHeight <= 16384;
}

}  // namespace

// The device keeps its Direct3D9 bound for its whole life; the destructor unbinds it.
Device::Device(Direct3D9* d3d, HWND focusWindow) : d3d_(d3d), focusWindow_(focusWindow) { d3d_->Bind(); }

Device::~Device() {
  // A fullscreen device puts its window back into windowed mode when destroyed.
  if (!params_.Windowed) PresentationSink::Current().DeviceWindowMode(PresentWindow(), TRUE);
  d3d_->Unbind();
}

HWND Device::PresentWindow() const { return params_.hDeviceWindow ? params_.hDeviceWindow : focusWindow_; }

Device* Device::Create(Direct3D9* d3d, HWND focusWindow, D3DPRESENT_PARAMETERS* params) {
  // Resolving works on a copy, so a rejected call leaves the caller's parameters untouched and
  // returns null; the resolved values are written back only once the device exists.
  D3DPRESENT_PARAMETERS resolved = *params;
  if (!ResolvePresentParameters(resolved, focusWindow)) return nullptr;
  Device* device = new Device(d3d, focusWindow);
  *params = resolved;
  device->ApplyPresentParameters(params);
  return device;
}

// dynamic_cast yields null for any other implementation of the interface and for a null pointer.
Device* Device::From(IDirect3DDevice9* device) { return dynamic_cast<Device*>(device); }

// The capability bits come only from DeviceTestSwitches; FitToDevice and CreateTexture both read
// this, so fitted sizes always meet the checks.
DWORD Device::TextureCaps() { return DeviceTestSwitches::ExtraTextureCaps(); }

// Makes the back buffer for resolved parameters and starts from the
// default states, as device creation and Reset do.
bool Device::ApplyPresentParameters(D3DPRESENT_PARAMETERS* params) {
  // params_ must be stored first: the back buffer sizes, PresentWindow and SetDefaultStates all
  // read it.
  params_ = *params;
  bool lockable = (params_.Flags & D3DPRESENTFLAG_LOCKABLE_BACKBUFFER) != 0;
  backBuffer_ =
      Surface::CreateStandalone(this, params_.BackBufferWidth, params_.BackBufferHeight,
                                params_.BackBufferFormat, D3DUSAGE_RENDERTARGET, D3DPOOL_DEFAULT, lockable);
  // Kept out of the default-pool set so Reset's scan never counts it; Reset checks the back
  // buffer's own external count separately.
  UnregisterDefaultPool(backBuffer_);  // the device's own; Reset checks it apart
  backBuffer_->Bind();
  // After Bind the device holds it internally; dropping the creation's external reference lets
  // Reset see zero caller references until GetBackBuffer hands one out.
  backBuffer_->ReleaseExternal();
  // Starts as opaque black so the first Present shows no leftover memory.
  backBuffer_->pixels().Fill(0, 0, params_.BackBufferWidth, params_.BackBufferHeight, 0xFF000000u);
  BindRenderTarget(backBuffer_);
  SetDefaultStates();
  inScene_ = false;
  PresentationSink::Current().DeviceWindowMode(PresentWindow(), params_.Windowed);
  return true;
}

// Every state is zeroed, then the listed ones get their start values; stage 0 modulates texture by
// current colour, stages 1 to 7 are disabled, and each stage reads the texture coordinate set of
// its own number.
void Device::SetDefaultStates() {
  renderStates_.fill(0);
  // ResolvePresentParameters rejects EnableAutoDepthStencil, so this always starts as D3DZB_FALSE.
  renderStates_[D3DRS_ZENABLE] = params_.EnableAutoDepthStencil ? D3DZB_TRUE : D3DZB_FALSE;
  renderStates_[D3DRS_FILLMODE] = 3;   // solid
  renderStates_[D3DRS_SHADEMODE] = 2;  // Gouraud
  renderStates_[D3DRS_ZWRITEENABLE] = TRUE;
  renderStates_[D3DRS_SRCBLEND] = D3DBLEND_ONE;
  renderStates_[D3DRS_DESTBLEND] = D3DBLEND_ZERO;
  renderStates_[D3DRS_CULLMODE] = D3DCULL_CCW;
  renderStates_[D3DRS_ZFUNC] = 4;      // less or equal
  renderStates_[D3DRS_ALPHAFUNC] = 8;  // always
  renderStates_[D3DRS_TEXTUREFACTOR] = 0xFFFFFFFF;
  renderStates_[D3DRS_LIGHTING] = TRUE;
  renderStates_[D3DRS_COLORVERTEX] = TRUE;
  renderStates_[D3DRS_DIFFUSEMATERIALSOURCE] = D3DMCS_COLOR1;
  renderStates_[D3DRS_BLENDOP] = D3DBLENDOP_ADD;
  for (int s = 0; s < kStages; ++s) {
    auto& st = stageStates_[s];
    st.fill(0);
    st[D3DTSS_COLOROP] = s == 0 ? D3DTOP_MODULATE : D3DTOP_DISABLE;
    st[D3DTSS_COLORARG1] = D3DTA_TEXTURE;
    st[D3DTSS_COLORARG2] = D3DTA_CURRENT;
    st[D3DTSS_ALPHAOP] = s == 0 ? D3DTOP_SELECTARG1 : D3DTOP_DISABLE;
    st[D3DTSS_ALPHAARG1] = D3DTA_TEXTURE;
    st[D3DTSS_ALPHAARG2] = D3DTA_CURRENT;
    st[D3DTSS_TEXCOORDINDEX] = static_cast<DWORD>(s);
    auto& sm = samplerStates_[s];
    sm.fill(0);
    sm[D3DSAMP_ADDRESSU] = D3DTADDRESS_WRAP;
    sm[D3DSAMP_ADDRESSV] = D3DTADDRESS_WRAP;
    sm[D3DSAMP_MAGFILTER] = D3DTEXF_POINT;
    sm[D3DSAMP_MINFILTER] = D3DTEXF_POINT;
  }
}

void Device::BindRenderTarget(Surface* surface) {
  // The new owner is bound before the old one is unbound, so rebinding the same surface never
  // drops its last reference in between.
  surface->owner().Bind();
  if (renderTarget_) renderTarget_->owner().Unbind();
  renderTarget_ = surface;
}

// Releases every internal reference and nulls each pointer, back buffer included, so nothing stays
// bound to resources the caller has given up.
void Device::UnbindAll() {
  if (renderTarget_) renderTarget_->owner().Unbind();
  renderTarget_ = nullptr;
  for (Texture*& t : textures_) {
    if (t) t->Unbind();
    t = nullptr;
  }
  if (stream_) stream_->Unbind();
  stream_ = nullptr;
  if (indices_) indices_->Unbind();
  indices_ = nullptr;
  if (backBuffer_) backBuffer_->Unbind();
  backBuffer_ = nullptr;
}

// When the caller's last reference goes, the device drops all its bindings so resources held only
// by it can be freed.
void Device::OnLastExternalRelease() { UnbindAll(); }

void Device::RegisterDefaultPool(RefCounted* resource) {
  // poolMutex_ guards defaultPool_ against Reset's scan of it.
  std::lock_guard<std::mutex> lock(poolMutex_);
  defaultPool_.insert(resource);
}

void Device::UnregisterDefaultPool(RefCounted* resource) {
  std::lock_guard<std::mutex> lock(poolMutex_);
  defaultPool_.erase(resource);
}

// ---- Loss, reset and presentation -----------------------------------------

HRESULT Device::TestCooperativeLevel() {
  // A held loss marks the device lost; once released, the device reports D3DERR_DEVICENOTRESET
  // until a Reset succeeds.
  if (DeviceTestSwitches::LossHeld()) {
    lost_ = true;
    return D3DERR_DEVICELOST;
  }
  return lost_ ? D3DERR_DEVICENOTRESET : D3D_OK;
}

UINT Device::GetAvailableTextureMem() { return kAvailableTextureMem; }

HRESULT Device::GetDeviceCaps(D3DCAPS9* pCaps) {
  if (!pCaps) return D3DERR_INVALIDCALL;
  Direct3D9::FillCaps(*pCaps);
  return D3D_OK;
}

HRESULT Device::Reset(D3DPRESENT_PARAMETERS* pPresentationParameters) {
  if (!pPresentationParameters) return D3DERR_INVALIDCALL;
  if (DeviceTestSwitches::LossHeld()) {
    lost_ = true;
    return D3DERR_DEVICELOST;
  }
  // Reset needs every caller-held reference gone: the back buffer first, then each registered
  // default-pool resource.
  bool referenced = backBuffer_ && backBuffer_->ExternalRefs() > 0;
  {
    std::lock_guard<std::mutex> lock(poolMutex_);
    for (RefCounted* r : defaultPool_) referenced = referenced || r->ExternalRefs() > 0;
  }
  D3DPRESENT_PARAMETERS resolved = *pPresentationParameters;
  // A refused Reset sets lost_, so Present and TestCooperativeLevel keep failing until a later
  // Reset succeeds; the caller's parameters are rewritten only on success.
  if (referenced || !ResolvePresentParameters(resolved, focusWindow_)) {
    lost_ = true;  // a failed Reset leaves the device waiting for another
    return D3DERR_INVALIDCALL;
  }
  // Bindings are dropped and stream state cleared before the new back buffer is made, so the old
  // back buffer is released and draws after Reset see no stale stream.
  UnbindAll();
  fvf_ = 0;
  streamOffset_ = streamStride_ = 0;
  dialogBoxMode_ = false;
  *pPresentationParameters = resolved;
  ApplyPresentParameters(pPresentationParameters);
  lost_ = false;
  return D3D_OK;
}

// The whole back buffer goes to the sink (source and destination rectangles
// and dirty regions are not used by the game).
HRESULT Device::Present(const RECT*, const RECT*, HWND hDestWindowOverride, const void*) {
  // Presenting inside a scene, or after the last release has dropped the back buffer, is refused.
  if (inScene_ || !backBuffer_) return D3DERR_INVALIDCALL;
  // TakePendingLoss gives a one-time loss that a held loss does not; either makes this and later
  // Presents fail until Reset.
  if (DeviceTestSwitches::LossHeld() || DeviceTestSwitches::TakePendingLoss()) lost_ = true;
  if (lost_) return D3DERR_DEVICELOST;
  PixelBuffer& bb = backBuffer_->pixels();
  HWND window = hDestWindowOverride ? hDestWindowOverride : PresentWindow();
  // A 32-bit buffer whose pitch is a whole number of pixels goes out in place, with its stride
  // given in pixels.
  if (bb.is32() && bb.pitch() % 4 == 0) {
    // Handed over as it is: sinks take the top byte as undefined.
    PresentationSink::Current().PresentFrame(window, bb.Row32(0), bb.width(), bb.height(), bb.pitch() / 4,
                                             params_.PresentationInterval);
    return D3D_OK;
  }
  // One frame kept per presenting thread: no allocation each frame.
  thread_local std::vector<uint32_t> frame;
  // Otherwise the frame is rebuilt tightly packed with alpha forced to 0xFF, converting 16-bit
  // pixels through GetArgb.
  frame.resize(static_cast<size_t>(bb.width()) * bb.height());
  for (int y = 0; y < bb.height(); ++y) {
    uint32_t* out = frame.data() + static_cast<size_t>(y) * bb.width();
    if (bb.is32()) {
      const uint32_t* row = bb.Row32(y);
      for (int x = 0; x < bb.width(); ++x) out[x] = row[x] | 0xFF000000u;
    } else {
      for (int x = 0; x < bb.width(); ++x) out[x] = bb.GetArgb(x, y) | 0xFF000000u;
    }
  }
  // The rebuilt frame has no padding, so its stride equals its width.
  PresentationSink::Current().PresentFrame(window, frame.data(), bb.width(), bb.height(), bb.width(),
                                           params_.PresentationInterval);
  return D3D_OK;
}

HRESULT Device::GetBackBuffer(UINT iSwapChain, UINT iBackBuffer, D3DBACKBUFFER_TYPE Type,
                              IDirect3DSurface9** ppBackBuffer) {
  if (!ppBackBuffer) return D3DERR_INVALIDCALL;
  *ppBackBuffer = nullptr;
  // Only swap chain 0, back buffer 0 and the mono type exist.
  if (iSwapChain != 0 || iBackBuffer != 0 || Type != D3DBACKBUFFER_TYPE_MONO || !backBuffer_)
    return D3DERR_INVALIDCALL;
  // The caller gets an external reference it must release; Reset fails while that reference is
  // held.
  backBuffer_->AddRefExternal();
  *ppBackBuffer = backBuffer_;
  return D3D_OK;
}

HRESULT Device::SetDialogBoxMode(BOOL bEnableDialogs) {
  // Allowed only with a lockable back buffer; the flag is only recorded, and Reset clears it.
  if (!(params_.Flags & D3DPRESENTFLAG_LOCKABLE_BACKBUFFER)) return D3DERR_INVALIDCALL;
  dialogBoxMode_ = bEnableDialogs != FALSE;
  return D3D_OK;
}

// ---- Resources --------------------------------------------------------------

// One level in A8R8G8B8 or X8R8G8B8 whatever Levels asks; render targets
// only in the default pool, dynamic textures not in the managed one; sizes
// up to 4096 and, when the capabilities demand it, powers of two or squares.
HRESULT Device::CreateTexture(UINT Width, UINT Height, UINT, DWORD Usage, D3DFORMAT Format, D3DPOOL Pool,
                              IDirect3DTexture9** ppTexture, HANDLE*) {
  if (!ppTexture) return D3DERR_INVALIDCALL;
  *ppTexture = nullptr;
  // Both sizes must lie in 1..4096; format, pool and capability rules follow, each failure leaving
  // *ppTexture null.
  if (Width == 0 || Height == 0 || Width > kMaxTextureSize || Height > kMaxTextureSize)
    return D3DERR_INVALIDCALL;
  if (Format != D3DFMT_A8R8G8B8 && Format != D3DFMT_X8R8G8B8) return D3DERR_INVALIDCALL;
  if ((Usage & D3DUSAGE_RENDERTARGET) && Pool != D3DPOOL_DEFAULT) return D3DERR_INVALIDCALL;
  if ((Usage & D3DUSAGE_DYNAMIC) && Pool == D3DPOOL_MANAGED) return D3DERR_INVALIDCALL;
  if ((TextureCaps() & D3DPTEXTURECAPS_POW2) && (!IsPow2(Width) || !IsPow2(Height)))
    return D3DERR_INVALIDCALL;
  if ((TextureCaps() & D3DPTEXTURECAPS_SQUAREONLY) && Width != Height) return D3DERR_INVALIDCALL;
  *ppTexture = new Texture(this, Width, Height, Format, Usage, Pool);
  return D3D_OK;
}

HRESULT Device::CreateVertexBuffer(UINT Length, DWORD Usage, DWORD FVF, D3DPOOL Pool,
                                   IDirect3DVertexBuffer9** ppVertexBuffer, HANDLE*) {
  if (!ppVertexBuffer) return D3DERR_INVALIDCALL;
  *ppVertexBuffer = nullptr;
  // Lengths must be between 1 byte and 64 MiB; FVF is stored with the buffer, not checked here.
  if (Length == 0 || Length > (64u << 20)) return D3DERR_INVALIDCALL;
  *ppVertexBuffer = new VertexBuffer(this, Length, Usage, FVF, Pool);
  return D3D_OK;
}

HRESULT Device::CreateIndexBuffer(UINT Length, DWORD Usage, D3DFORMAT Format, D3DPOOL Pool,
                                  IDirect3DIndexBuffer9** ppIndexBuffer, HANDLE*) {
  if (!ppIndexBuffer) return D3DERR_INVALIDCALL;
  *ppIndexBuffer = nullptr;
  // Same length range as vertex buffers, and only 16- or 32-bit indices.
  if (Length == 0 || Length > (64u << 20) || (Format != D3DFMT_INDEX16 && Format != D3DFMT_INDEX32))
    return D3DERR_INVALIDCALL;
  *ppIndexBuffer = new IndexBuffer(this, Length, Usage, Format, Pool);
  return D3D_OK;
}

HRESULT Device::CreateOffscreenPlainSurface(UINT Width, UINT Height, D3DFORMAT Format, D3DPOOL Pool,
                                            IDirect3DSurface9** ppSurface, HANDLE*) {
  if (!ppSurface) return D3DERR_INVALIDCALL;
  *ppSurface = nullptr;
  if (Width == 0 || Height == 0 || Width > kMaxTextureSize || Height > kMaxTextureSize)
    return D3DERR_INVALIDCALL;
  // Any format PixelBuffer supports, but never the managed pool.
  if (!PixelBuffer::IsSupported(Format) || Pool == D3DPOOL_MANAGED) return D3DERR_INVALIDCALL;
  *ppSurface = Surface::CreateStandalone(this, Width, Height, Format, 0, Pool, true);
  return D3D_OK;
}

HRESULT Device::UpdateSurface(IDirect3DSurface9* pSourceSurface, const RECT* pSourceRect,
                              IDirect3DSurface9* pDestinationSurface, const POINT* pDestPoint) {
  Surface* src = Surface::From(pSourceSurface);
  Surface* dst = Surface::From(pDestinationSurface);
  if (!src || !dst || src->device() != this || dst->device() != this) return D3DERR_INVALIDCALL;
  // Only system-memory to default-pool copies between unlocked surfaces of one format, both made
  // by this device.
  if (src->desc().Pool != D3DPOOL_SYSTEMMEM || dst->desc().Pool != D3DPOOL_DEFAULT) return D3DERR_INVALIDCALL;
  if (src->desc().Format != dst->desc().Format || src->isLocked() || dst->isLocked())
    return D3DERR_INVALIDCALL;
  // No rectangle means the whole source; no point means the destination's top-left.
  RECT r = pSourceRect ? *pSourceRect : RECT{0, 0, src->pixels().width(), src->pixels().height()};
  POINT p = pDestPoint ? *pDestPoint : POINT{0, 0};
  int w = r.right - r.left, h = r.bottom - r.top;
  // Both rectangles must fit wholly: a source rect {8, 8, 24, 24} is 16 x 16 and at point (0, 0)
  // needs a destination of at least 16 x 16.
  if (r.left < 0 || r.top < 0 || w <= 0 || h <= 0 || r.right > src->pixels().width() ||
      r.bottom > src->pixels().height() || p.x < 0 || p.y < 0 || p.x + w > dst->pixels().width() ||
      p.y + h > dst->pixels().height())
    return D3DERR_INVALIDCALL;
  // Copied row by row, w * bpp bytes each, since the two surfaces' pitches can differ.
  int bpp = PixelBuffer::BytesPerPixel(src->desc().Format);
  for (int y = 0; y < h; ++y)
    std::memcpy(dst->pixels().Row(p.y + y) + p.x * bpp, src->pixels().Row(r.top + y) + r.left * bpp,
                static_cast<size_t>(w) * bpp);
  return D3D_OK;
}

HRESULT Device::GetRenderTargetData(IDirect3DSurface9* pRenderTarget, IDirect3DSurface9* pDestSurface) {
  Surface* src = Surface::From(pRenderTarget);
  Surface* dst = Surface::From(pDestSurface);
  if (!src || !dst || src->device() != this || dst->device() != this) return D3DERR_INVALIDCALL;
  // The source must be a render target and the destination an unlocked system-memory surface with
  // the same size and format.
  if (!src->isRenderTarget() || dst->desc().Pool != D3DPOOL_SYSTEMMEM || dst->isLocked())
    return D3DERR_INVALIDCALL;
  const PixelBuffer& from = src->pixels();
  PixelBuffer& to = dst->pixels();
  if (from.width() != to.width() || from.height() != to.height() || from.format() != to.format())
    return D3DERR_INVALIDCALL;
  // Each row is copied whole, pitch bytes at a time.
  for (int y = 0; y < from.height(); ++y)
    std::memcpy(to.Row(y), from.Row(y), static_cast<size_t>(from.pitch()));
  return D3D_OK;
}

HRESULT Device::SetRenderTarget(DWORD RenderTargetIndex, IDirect3DSurface9* pRenderTarget) {
  Surface* surface = Surface::From(pRenderTarget);
  // Only index 0; a null or foreign surface, or one that is not a render target, is refused.
  if (RenderTargetIndex != 0 || !surface || surface->device() != this || !surface->isRenderTarget())
    return D3DERR_INVALIDCALL;
  BindRenderTarget(surface);
  return D3D_OK;
}

HRESULT Device::GetRenderTarget(DWORD RenderTargetIndex, IDirect3DSurface9** ppRenderTarget) {
  if (!ppRenderTarget) return D3DERR_INVALIDCALL;
  *ppRenderTarget = nullptr;
  if (RenderTargetIndex != 0 || !renderTarget_) return D3DERR_NOTFOUND;
  // The reference goes to the surface's owner, the object whose count keeps the surface alive, and
  // the caller must release it.
  renderTarget_->owner().AddRefExternal();
  *ppRenderTarget = renderTarget_;
  return D3D_OK;
}

// ---- Scene and clearing -------------------------------------------------------

HRESULT Device::BeginScene() {
  // Scenes do not nest; a second BeginScene fails until EndScene.
  if (inScene_) return D3DERR_INVALIDCALL;
  inScene_ = true;
  return D3D_OK;
}

HRESULT Device::EndScene() {
  if (!inScene_) return D3DERR_INVALIDCALL;
  inScene_ = false;
  return D3D_OK;
}

// An exact write of Color (converted to the target's format), no blending.
HRESULT Device::Clear(DWORD Count, const D3DRECT* pRects, DWORD Flags, D3DCOLOR Color, float, DWORD) {
  // A count with no rectangles, any depth or stencil clear, or no bound render target fails.
  if ((Count > 0 && !pRects) || (Flags & (D3DCLEAR_ZBUFFER | D3DCLEAR_STENCIL)) || !renderTarget_)
    return D3DERR_INVALIDCALL;
  // Without D3DCLEAR_TARGET there is nothing left to clear.
  if (!(Flags & D3DCLEAR_TARGET)) return D3D_OK;
  PixelBuffer& target = renderTarget_->pixels();
  D3DRECT whole{0, 0, target.width(), target.height()};
  // A count of 0 clears the whole target; each rectangle is clipped and empty ones are skipped.
  const D3DRECT* rects = Count > 0 ? pRects : &whole;
  DWORD n = Count > 0 ? Count : 1;
  for (DWORD i = 0; i < n; ++i) {
    int x0, y0, x1, y1;
    if (ClipRect(rects[i], target.width(), target.height(), x0, y0, x1, y1))
      target.Fill(x0, y0, x1, y1, Color);
  }
  return D3D_OK;
}

// ---- States -------------------------------------------------------------------

HRESULT Device::SetRenderState(D3DRENDERSTATETYPE State, DWORD Value) {
  // States are indices into a 256-entry table; anything beyond fails.
  if (State >= kRenderStates) return D3DERR_INVALIDCALL;
  renderStates_[State] = Value;
  return D3D_OK;
}

HRESULT Device::GetRenderState(D3DRENDERSTATETYPE State, DWORD* pValue) {
  if (State >= kRenderStates || !pValue) return D3DERR_INVALIDCALL;
  *pValue = renderStates_[State];
  return D3D_OK;
}

// Textures are sampled from the default and managed pools only.
HRESULT Device::SetTexture(DWORD Stage, IDirect3DBaseTexture9* pTexture) {
  if (Stage >= kStages) return D3DERR_INVALIDCALL;
  // The texture already bound: nothing to check or rebind.
  if (pTexture == static_cast<IDirect3DBaseTexture9*>(textures_[Stage])) return D3D_OK;
  Texture* texture = nullptr;
  if (pTexture) {
    texture = Texture::From(pTexture);
    // The texture must be this device's and not in system-memory or scratch pools.
    if (!texture || texture->device() != this || texture->level().desc().Pool == D3DPOOL_SYSTEMMEM ||
        texture->level().desc().Pool == D3DPOOL_SCRATCH)
      return D3DERR_INVALIDCALL;
    // The new texture is bound before the old one is unbound, as in BindRenderTarget.
    texture->Bind();
  }
  if (textures_[Stage]) textures_[Stage]->Unbind();
  textures_[Stage] = texture;
  return D3D_OK;
}

HRESULT Device::SetTextureStageState(DWORD Stage, D3DTEXTURESTAGESTATETYPE Type, DWORD Value) {
  if (Stage >= kStages || Type >= kStageStates) return D3DERR_INVALIDCALL;
  stageStates_[Stage][Type] = Value;
  return D3D_OK;
}

HRESULT Device::GetTextureStageState(DWORD Stage, D3DTEXTURESTAGESTATETYPE Type, DWORD* pValue) {
  if (Stage >= kStages || Type >= kStageStates || !pValue) return D3DERR_INVALIDCALL;
  *pValue = stageStates_[Stage][Type];
  return D3D_OK;
}

// Stored only: sampling is always point with wrap addressing.
HRESULT Device::SetSamplerState(DWORD Sampler, D3DSAMPLERSTATETYPE Type, DWORD Value) {
  // Sampler indices share the stage limit of 8.
  if (Sampler >= kStages || Type >= kSamplerStates) return D3DERR_INVALIDCALL;
  samplerStates_[Sampler][Type] = Value;
  return D3D_OK;
}

// ---- Drawing ------------------------------------------------------------------

HRESULT Device::SetFVF(DWORD FVF) {
  // Any value is accepted; DrawQuadFromStream checks it at draw time.
  fvf_ = FVF;
  return D3D_OK;
}

HRESULT Device::SetStreamSource(UINT StreamNumber, IDirect3DVertexBuffer9* pStreamData, UINT OffsetInBytes,
                                UINT Stride) {
  // Only stream 0. A null buffer unbinds; offset and stride are stored either way.
  if (StreamNumber != 0) return D3DERR_INVALIDCALL;
  VertexBuffer* buffer = nullptr;
  if (pStreamData) {
    buffer = VertexBuffer::From(pStreamData);
    if (!buffer) return D3DERR_INVALIDCALL;
    buffer->Bind();
  }
  if (stream_) stream_->Unbind();
  stream_ = buffer;
  streamOffset_ = OffsetInBytes;
  streamStride_ = Stride;
  return D3D_OK;
}

HRESULT Device::SetIndices(IDirect3DIndexBuffer9* pIndexData) {
  IndexBuffer* buffer = nullptr;
  if (pIndexData) {
    buffer = IndexBuffer::From(pIndexData);
    if (!buffer) return D3DERR_INVALIDCALL;
    buffer->Bind();
  }
  if (indices_) indices_->Unbind();
  indices_ = buffer;
  return D3D_OK;
}

// Only stage 0's colour and alpha operations, the texture factor and the blend settings reach the
// rasterizer; all other states are only stored.
DrawStates Device::CurrentDrawStates() const {
  DrawStates s;
  const auto& st = stageStates_[0];
  s.stage = StageState{st[D3DTSS_COLOROP], st[D3DTSS_COLORARG1], st[D3DTSS_COLORARG2],
                       st[D3DTSS_ALPHAOP], st[D3DTSS_ALPHAARG1], st[D3DTSS_ALPHAARG2]};
  s.textureFactor = renderStates_[D3DRS_TEXTUREFACTOR];
  s.blendEnable = renderStates_[D3DRS_ALPHABLENDENABLE] != FALSE;
  s.srcBlend = renderStates_[D3DRS_SRCBLEND];
  s.destBlend = renderStates_[D3DRS_DESTBLEND];
  return s;
}

IDirect3DBaseTexture9* Device::BoundTexture(DWORD stage) const {
  // No reference is added, so the caller must not release it.
  return stage < kStages ? textures_[stage] : nullptr;
}

HRESULT Device::DrawUserQuad(const QuadVertex* vertices) {
  // Needs an open scene and an unlocked render target.
  if (!inScene_ || !renderTarget_ || renderTarget_->isLocked()) return D3DERR_INVALIDCALL;
  const PixelBuffer* texture = nullptr;
  if (textures_[0]) {
    Surface& level = textures_[0]->level();
    // Writes through a lock still open are not seen by the buffer.
    if (level.isLocked()) level.pixels().MarkWritten();
    texture = &level.pixels();
  }
  // A quad the rasterizer refuses is reported as D3DERR_INVALIDCALL.
  bool drawn = QuadRasterizer::DrawQuad(renderTarget_->pixels(), texture, vertices, CurrentDrawStates());
  return drawn ? D3D_OK : D3DERR_INVALIDCALL;
}

// Four vertices of stream 0 by number; the vertex format must be the quad's.
HRESULT Device::DrawQuadFromStream(const UINT* indices) {
  // The stream must be bound with the quad layout and a stride of exactly sizeof(QuadVertex).
  if (!stream_ || fvf_ != kQuadFvf || streamStride_ != sizeof(QuadVertex)) return D3DERR_INVALIDCALL;
  QuadVertex v[4];
  const std::vector<uint8_t>& bytes = stream_->bytes();
  for (int i = 0; i < 4; ++i) {
    // Computed in 64 bits so a large index cannot wrap. With offset 0, index 3 must have 4 *
    // sizeof(QuadVertex) bytes available.
    uint64_t at = uint64_t{streamOffset_} + uint64_t{indices[i]} * streamStride_;
    if (at + sizeof(QuadVertex) > bytes.size()) return D3DERR_INVALIDCALL;
    std::memcpy(&v[i], bytes.data() + at, sizeof(QuadVertex));
  }
  return DrawUserQuad(v);
}

// Only strips of two triangles: each one quad.
HRESULT Device::DrawPrimitive(D3DPRIMITIVETYPE PrimitiveType, UINT StartVertex, UINT PrimitiveCount) {
  if (PrimitiveType != D3DPT_TRIANGLESTRIP || PrimitiveCount != 2) return D3DERR_INVALIDCALL;
  // A strip of two triangles spans four consecutive vertices starting at StartVertex.
  UINT indices[4] = {StartVertex, StartVertex + 1, StartVertex + 2, StartVertex + 3};
  return DrawQuadFromStream(indices);
}

HRESULT Device::DrawIndexedPrimitive(D3DPRIMITIVETYPE PrimitiveType, INT BaseVertexIndex, UINT, UINT,
                                     UINT startIndex, UINT primCount) {
  if (PrimitiveType != D3DPT_TRIANGLESTRIP || primCount != 2 || !indices_) return D3DERR_INVALIDCALL;
  UINT vertices[4];
  for (UINT i = 0; i < 4; ++i) {
    UINT index;
    // IndexAt fails for an index outside the buffer.
    if (!indices_->IndexAt(startIndex + i, index)) return D3DERR_INVALIDCALL;
    int64_t vertex = int64_t{BaseVertexIndex} + index;
    // The base may be negative, but the final vertex number must lie in 0..0xFFFFFFF; larger
    // values fail before the stream bounds check.
    if (vertex < 0 || vertex > 0xFFFFFFF) return D3DERR_INVALIDCALL;
    vertices[i] = static_cast<UINT>(vertex);
  }
  return DrawQuadFromStream(vertices);
}
