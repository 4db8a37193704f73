// SelectObject hands back the object it replaced, and refuses handles that
// are no selectable object (leaving the DC as it was).
#include <gtest/gtest.h>

#include "platform/gdi/wingdi.h"

namespace {

// All fields are zero except the height.
HGDIOBJ MakeFont() {
  LOGFONTA lf{};
  lf.lfHeight = 12;
  return CreateFontIndirectA(&lf);
}

// For each type the DC starts with a non-null default. Each selection must return the object it
// displaced, and reselecting the default must end the chain.
TEST(GdiSelectObject, ReturnsTheObjectItReplaces) {
  HDC dc = CreateCompatibleDC(nullptr);
  const struct {
    const char* name;
    UINT type;
    HGDIOBJ (*make)(HDC);
  } cases[] = {
      {"pen", OBJ_PEN, [](HDC) -> HGDIOBJ { return CreatePen(PS_SOLID, 1, RGB(1, 2, 3)); }},
      {"brush", OBJ_BRUSH, [](HDC) -> HGDIOBJ { return CreateSolidBrush(RGB(4, 5, 6)); }},
      {"font", OBJ_FONT, [](HDC) { return MakeFont(); }},
      {"bitmap", OBJ_BITMAP, [](HDC d) -> HGDIOBJ { return CreateCompatibleBitmap(d, 2, 2); }},
  };
  for (const auto& c : cases) {
    HGDIOBJ first = GetCurrentObject(dc, c.type);
    ASSERT_NE(first, nullptr) << c.name;
    HGDIOBJ a = c.make(dc), b = c.make(dc);
    ASSERT_TRUE(a && b) << c.name;
    EXPECT_EQ(SelectObject(dc, a), first) << c.name;
    EXPECT_EQ(GetCurrentObject(dc, c.type), a) << c.name;
    EXPECT_EQ(SelectObject(dc, b), a) << c.name;
    // Putting the default back deselects b, so both created objects can then be deleted.
    EXPECT_EQ(SelectObject(dc, first), b) << c.name;
    EXPECT_EQ(GetCurrentObject(dc, c.type), first) << c.name;
    EXPECT_TRUE(DeleteObject(a)) << c.name;
    EXPECT_TRUE(DeleteObject(b)) << c.name;
  }
  DeleteDC(dc);
}

// Every pair must return null. The four current objects of dc are compared after each attempt.
TEST(GdiSelectObject, WrongHandlesGiveNullAndChangeNothing) {
  HDC dc = CreateCompatibleDC(nullptr);
  HDC other = CreateCompatibleDC(nullptr);
  HPEN pen = CreatePen(PS_SOLID, 1, 0);
  HPEN deleted = CreatePen(PS_SOLID, 1, 0);
  ASSERT_TRUE(DeleteObject(deleted));
  // Its address serves as a pointer that is no GDI handle at all.
  int local = 0;
  const struct {
    const char* name;
    HDC hdc;
    HGDIOBJ object;
  } cases[] = {
      {"a DC as the object", dc, other},
      {"the DC itself", dc, dc},
      {"a deleted object", dc, deleted},
      {"no object", dc, nullptr},
      {"no handle at all", dc, reinterpret_cast<HGDIOBJ>(&local)},
      {"a pen as the DC", reinterpret_cast<HDC>(pen), GetStockObject(WHITE_PEN)},
      {"no DC", nullptr, pen},
  };
  const UINT types[] = {OBJ_PEN, OBJ_BRUSH, OBJ_FONT, OBJ_BITMAP};
  HGDIOBJ before[4];
  // The snapshot is taken once and must hold through every case.
  for (int i = 0; i < 4; ++i) before[i] = GetCurrentObject(dc, types[i]);
  for (const auto& c : cases) {
    EXPECT_EQ(SelectObject(c.hdc, c.object), nullptr) << c.name;
    for (int i = 0; i < 4; ++i) EXPECT_EQ(GetCurrentObject(dc, types[i]), before[i]) << c.name;
  }
  // After being offered as an object, the other DC is still a live memory DC.
  EXPECT_EQ(GetObjectType(other), static_cast<DWORD>(OBJ_MEMDC));
  DeleteObject(pen);
  DeleteDC(other);
  DeleteDC(dc);
}

}  // namespace
