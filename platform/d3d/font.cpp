/*
 * Implements ID3DXFont by rasterising each distinct line of text once into a managed texture and
 * drawing those textures with a sprite. DrawTextA splits the text into lines and spaces them by
 * the cell height taken from the rasteriser's metrics. For DT_CALCRECT it only measures them;
 * otherwise it draws each one through DrawLine. DrawLine looks up or builds the line's texture in
 * Rendered and clips it to the rectangle. The cache maps line text to its texture and offsets, and
 * it is emptied in one step when it reaches kCacheLimit entries.
 */
#include "platform/d3d/font.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "platform/d3d/device.h"
#include "platform/d3d/sprite.h"
#include "platform/d3d/texture.h"

namespace {

std::vector<std::string> SplitLines(const std::string& text) {
  // Starts with one empty line, opens a new one at each newline and drops carriage returns:
  // "a\r\nb\n" gives "a", "b" and a trailing empty line, which still counts toward the height.
  std::vector<std::string> lines(1);
  for (char c : text) {
    if (c == '\n') {
      lines.emplace_back();
    } else if (c != '\r') {
      lines.back().push_back(c);
    }
  }
  return lines;
}

}  // namespace

Font::Font(Device* device, const D3DXFONT_DESCA& desc) : device_(device) {
  // Paired with Unbind in the destructor, which runs only after the cached textures are released.
  device_->Bind();
  // FaceName need not be NUL-terminated, so the copy stops at LF_FACESIZE.
  request_.face.assign(desc.FaceName, strnlen(desc.FaceName, LF_FACESIZE));
  request_.height = desc.Height;
  request_.width = static_cast<int>(desc.Width);
  request_.weight = static_cast<int>(desc.Weight);
  request_.italic = desc.Italic != FALSE;
  cellHeight_ = TextRasterizer::Instance().Metrics(request_).height;
}

Font::~Font() {
  ClearCache();
  device_->Unbind();
}

void Font::ClearCache() {
  for (auto& entry : cache_)
    if (entry.second.texture) entry.second.texture->Release();
  cache_.clear();
}

const Font::Glyphs& Font::Rendered(const std::string& line) {
  auto found = cache_.find(line);
  if (found != cache_.end()) return found->second;
  // The whole cache is dropped, not one entry, so a Glyphs reference from an earlier call is not
  // valid after a later Rendered call.
  if (cache_.size() >= kCacheLimit) ClearCache();
  Glyphs glyphs;
  TextBitmap bitmap = TextRasterizer::Instance().Render(request_, line);
  // An empty bitmap or a failed texture still gets a cache entry with a null texture, so that line
  // is not rasterised again.
  if (bitmap.width > 0 && bitmap.height > 0 &&
      SUCCEEDED(device_->CreateTexture(bitmap.width, bitmap.height, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED,
                                       &glyphs.texture, nullptr))) {
    PixelBuffer& pixels = Texture::From(glyphs.texture)->level().pixels();
    for (int y = 0; y < bitmap.height; ++y)
      for (int x = 0; x < bitmap.width; ++x) pixels.Row32(y)[x] = uint32_t{bitmap.At(x, y)} << 24 | 0xFFFFFFu;
    glyphs.originX = bitmap.originX;
    glyphs.originY = bitmap.originY;
    glyphs.width = bitmap.width;
    glyphs.height = bitmap.height;
  }
  return cache_.emplace(line, glyphs).first->second;
}

// The text box's top-left at (left, top); cut to clip when given.
void Font::DrawLine(ID3DXSprite* sprite, const std::string& line, int left, int top, const RECT* clip,
                    D3DCOLOR color) {
  const Glyphs& g = Rendered(line);
  if (!g.texture) return;
  RECT src{0, 0, g.width, g.height};
  // originX and originY place the text box inside the bitmap, so the texture starts that far up
  // and to the left of (left, top).
  int x = left - g.originX, y = top - g.originY;
  if (clip) {
    // The clip is turned into texture coordinates: with x = 8 and clip->left = 20, src.left is 12,
    // and that part is drawn at 8 + 12 = 20.
    src.left = std::max<LONG>(0, clip->left - x);
    src.top = std::max<LONG>(0, clip->top - y);
    src.right = std::min<LONG>(g.width, clip->right - x);
    src.bottom = std::min<LONG>(g.height, clip->bottom - y);
    if (src.left >= src.right || src.top >= src.bottom) return;
  }
  D3DXVECTOR3 at{static_cast<float>(x + src.left), static_cast<float>(y + src.top), 0};
  sprite->Draw(g.texture, &src, nullptr, &at, color);
}

INT Font::DrawTextA(ID3DXSprite* pSprite, LPCSTR pString, INT Count, RECT* pRect, DWORD Format,
                    D3DCOLOR Color) {
  if (!pString || !pRect) return 0;
  // A negative Count reads up to the NUL; otherwise at most Count bytes are read, stopping early
  // at a NUL.
  std::string text = Count < 0 ? std::string(pString) : std::string(pString, strnlen(pString, Count));
  std::vector<std::string> lines = SplitLines(text);
  int height = cellHeight_ * static_cast<int>(lines.size());
  // Empty text returns 0 even though height was already one cell.
  if (text.empty()) return 0;
  // Only DT_CALCRECT and DT_NOCLIP are read from Format; measuring sets right and bottom and draws
  // nothing.
  if (Format & DT_CALCRECT) {
    int width = 0;
    for (const std::string& line : lines) {
      int w = 0, h = 0;
      TextRasterizer::Instance().Measure(request_, line, &w, &h);
      width = std::max(width, w);
    }
    pRect->right = pRect->left + width;
    pRect->bottom = pRect->top + height;
    return height;
  }
  ID3DXSprite* own = nullptr;
  Sprite* given = Sprite::From(pSprite);
  // A sprite that Sprite::From does not recognise, or one not yet begun, is replaced by a private
  // one. That sprite is begun with alpha blending, then ended and released before returning.
  if (!given || !given->begun()) {
    if (FAILED(D3DXCreateSprite(device_, &own))) return 0;
    own->Begin(D3DXSPRITE_ALPHABLEND);
  }
  ID3DXSprite* sprite = own ? own : pSprite;
  const RECT* clip = (Format & DT_NOCLIP) ? nullptr : pRect;
  for (size_t i = 0; i < lines.size(); ++i)
    DrawLine(sprite, lines[i], pRect->left, pRect->top + cellHeight_ * static_cast<int>(i), clip, Color);
  if (own) {
    own->End();
    own->Release();
  }
  return height;
}

// Glyph textures live in the managed pool and survive a reset.
HRESULT Font::OnLostDevice() { return D3D_OK; }
HRESULT Font::OnResetDevice() { return D3D_OK; }

HRESULT D3DXCreateFontIndirectA(IDirect3DDevice9* pDevice, const D3DXFONT_DESCA* pDesc, ID3DXFont** ppFont) {
  // A device that Device::From does not accept gives D3DERR_INVALIDCALL.
  Device* device = Device::From(pDevice);
  if (!device || !pDesc || !ppFont) return D3DERR_INVALIDCALL;
  *ppFont = new Font(device, *pDesc);
  return D3D_OK;
}
